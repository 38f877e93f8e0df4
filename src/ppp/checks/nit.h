#pragma once

// The NIT's check digit lives with the fields that check it on exit.
#include "controls/nit.h"
