#include "settings/settingschecks.h"
