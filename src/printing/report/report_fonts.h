#pragma once

#include "printing/report/font_spec.h"

#include <QFont>

namespace report {

// The Qt font that draws and measures `spec`. Arial becomes the Liberation
// Sans built into the program, so no machine's own fonts change a page.
QFont qtFont(const FontSpec& spec);

}  // namespace report
