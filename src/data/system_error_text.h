#pragma once

#include <QString>

// What the operating system said (an errno value), in Portuguese: an office
// user reads "disco cheio", not "No space left on device" or, from a
// failed write that Qt could not name, "Unknown error".
QString systemErrorText(int errorNumber);
