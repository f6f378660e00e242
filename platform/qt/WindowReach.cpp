#include "WindowReach.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Where a window of size placed at corner lies inside area, moved no further
// than that needs; one larger than the area keeps its corner at the area's.
// The sums are taken in 64 bits, as a stored corner may lie at the end of the
// integers; the result lies between the area's corner and the stored one.
QPoint PositionInReach(QPoint corner, QSize size, const QRect& area) {
  const auto within = [](std::int64_t wanted, std::int64_t extent, std::int64_t start, std::int64_t length) {
    return static_cast<int>(std::max(start, std::min(wanted, start + length - extent)));
  };
  return {within(corner.x(), size.width(), area.left(), area.width()),
          within(corner.y(), size.height(), area.top(), area.height())};
}

// The corner of a window of size that fits in area, in the area's middle.
QPoint MiddleCorner(QSize size, const QRect& area) {
  return area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

const QScreen* ScreenOf(QPoint corner, const QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(corner);
  return screen ? screen : window.screen();
}

// Before a window is shown its frame is not known, and a window manager puts
// one round it only when it maps the window: the frame is brought onto the
// screen at the window's first exposure, when the frame has its size. A frame
// larger than the area takes the window's inside down with it, below the
// window's minimum if need be; a centred window is centred again, frame and
// all.
class TFrameReach : public QObject {
 public:
  TFrameReach(QWidget& window, bool centred) : QObject(&window), Window(window), Centred(centred) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QWindow* handle = Window.windowHandle();
    if (watched == &Window && event->type() == QEvent::Show && handle) {
      handle->installEventFilter(this);
    } else if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
      handle->removeEventFilter(this);
      Window.removeEventFilter(this);
      if (const QScreen* screen = ScreenOf(Window.pos(), Window)) {
        const QRect area = screen->availableGeometry();
        const QRect frame = handle->frameGeometry();
        // Scaled by a fraction, each edge of the frame is rounded to a whole
        // pixel, and the two of a side may together come out one short.
        const qreal ratio = handle->devicePixelRatio();
        const int rounding = ratio == std::trunc(ratio) ? 0 : 1;
        const QSize edges = frame.size() - Window.size() + QSize(rounding, rounding);
        const QSize inside = area.size() - edges;
        const QSize fitting = Window.size().boundedTo(inside);
        if (fitting != Window.size() && !fitting.isEmpty()) {
          Window.setMinimumSize(Window.minimumSize().boundedTo(fitting));
          Window.resize(fitting);
        }
        const QSize framed = Window.size() + edges;
        handle->setFramePosition(
            PositionInReach(Centred ? MiddleCorner(framed, area) : frame.topLeft(), framed, area));
      }
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& Window;
  const bool Centred;
};

}  // namespace

QRect GeometryInReach(QPoint corner, QSize size, const QRect& area, const QWidget& window) {
  const QSize bounded =
      size.boundedTo(area.size()).boundedTo(window.maximumSize()).expandedTo(window.minimumSize());
  return {PositionInReach(corner, bounded, area), bounded};
}

QRect CentredInReach(QSize size, const QRect& area, const QWidget& window) {
  const QSize bounded = GeometryInReach(area.topLeft(), size, area, window).size().boundedTo(area.size());
  return {MiddleCorner(bounded, area), bounded};
}

void PlaceOnScreen(QWidget& window, QPoint corner, QSize size) {
  // Without a screen there is nothing to bound the size by: the window keeps
  // its own placement.
  const QScreen* screen = ScreenOf(corner, window);
  if (!screen) return;
  // A top-level window's position is that of its frame, its size that of
  // what lies inside.
  const QRect geometry = GeometryInReach(corner, size, screen->availableGeometry(), window);
  window.move(geometry.topLeft());
  window.resize(geometry.size());
  new TFrameReach(window, false);
}

void CentreOnScreen(QWidget& window, QSize size) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect geometry = CentredInReach(size, screen->availableGeometry(), window);
  window.setMinimumSize(window.minimumSize().boundedTo(geometry.size()));
  window.move(geometry.topLeft());
  window.resize(geometry.size());
  new TFrameReach(window, true);
}
