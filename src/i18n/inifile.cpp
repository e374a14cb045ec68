#include "i18n/inifile.h"
