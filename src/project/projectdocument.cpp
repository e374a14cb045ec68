#include "project/projectdocument.h"
