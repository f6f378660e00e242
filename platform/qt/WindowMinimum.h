#pragma once
#include <QSize>

class QWidget;

// A window's minimum as its form gives it in pixels, grown to what its layout
// needs where the style's metrics are larger than Windows' or the font DPI is
// higher: at its minimum the window still holds each of its panes at its own
// minimum. It follows the layout from then on (a window docked beside a pane,
// another title bar), and a window smaller than its minimum grows to it.
// Docked into another window, it has none of its own and takes the room it
// is given.
void HoldMinimum(QWidget& window, QSize formMinimum);

// Takes the window's minimum again at once, after something inside it has
// changed what it needs; nothing for a window that holds no minimum.
void RefitMinimum(QWidget& window);
