#pragma once

#include "app/main_actions.h"

#include <QIcon>

class QPainter;

// The ribbon's pictures are drawn by the program itself: no image files to
// ship, and they stay sharp at any size and screen density.
QIcon ribbonIcon(RibbonIcon kind);

// Draws the picture on a 48 × 48 canvas at the painter's origin.
void paintRibbonIcon(QPainter& painter, RibbonIcon kind);
