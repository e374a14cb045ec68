#include "i18n/languagestrings.h"
