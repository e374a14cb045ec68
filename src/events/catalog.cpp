#include "events/catalog.h"
