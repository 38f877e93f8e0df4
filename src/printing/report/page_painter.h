#pragma once

class QPainter;

namespace report {

struct Page;

// Draws a laid-out page with `painter`, whose device has `dotsPerMm` dots per
// millimetre and its origin at the paper's top-left corner. The same code
// draws on the preview, the printer and the PDF. Fonts follow the device's
// resolution, so point sizes come out right on each.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

}  // namespace report
