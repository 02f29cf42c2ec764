#include "weekday_result.h"
