#include "i18n/httpclient.h"
