#include "date_check.h"
