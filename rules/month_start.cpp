#include "month_start.h"
