#pragma once

#include "printing/report/font_style.h"

#include <QFont>

namespace report {

// The Qt font that draws and measures `fontStyle`. Arial becomes the Liberation
// Sans built into the program, so no machine's own fonts change a page.
QFont qtFont(const FontStyle& fontStyle);

}  // namespace report
