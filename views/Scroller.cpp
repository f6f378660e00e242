/*
 * Turns Qt's widget events into the callbacks of a character-grid view: cell clicks, key-downs,
 * typed characters and scroll codes. Its bars do not track on their own. Bar actions, navigation
 * keys and the wheel all go through Scroll, which hands a code and position to IOnHScroll or
 * IOnVScroll and then moves the bar to whatever the view left. FMovingBar stops that move from
 * echoing back as a user action. Painting is lazy: Invalidate marks the view, and paintEvent runs
 * Paint into FCanvas only once the window counts as made, then copies the canvas to the screen.
 */
#include "Scroller.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "FixedFont.h"

namespace {

// Frame metrics of the windows the views were drawn for: a client edge is two
// pixels wide, a plain border one.
constexpr int EdgeWidth = 2;
constexpr int BorderWidth = 1;
// Windows' scroll bar at 96 dpi.
constexpr int WindowsBarWidth = 17;

// One notch of a mouse wheel, and the bar clicks it stands for.
constexpr int WheelNotch = 120;
// A notch of 120 becomes three line clicks, so an angle delta of 240 scrolls six lines up.
constexpr int ClicksPerNotch = 3;

// One navigation key: the bar it drives and the scroll code it sends, plain or with Ctrl.
struct TKeyScroll {
  unsigned short Key;
  bool Vertical;
  TScroller::TNewScrollCode Plain;
  TScroller::TNewScrollCode WithCtrl;
};

// Up and Down drive the vertical bar, Home, End, Left and Right the horizontal one. Ctrl turns a
// line step into a page step and a page step into Top or Bottom.
constexpr TKeyScroll KeyScrolls[] = {
    {VK_PRIOR, true, TScroller::nscPageUp, TScroller::nscTop},
    {VK_NEXT, true, TScroller::nscPageDown, TScroller::nscBottom},
    {VK_UP, true, TScroller::nscLineUp, TScroller::nscPageUp},
    {VK_DOWN, true, TScroller::nscLineDown, TScroller::nscPageDown},
    {VK_HOME, false, TScroller::nscTop, TScroller::nscTop},
    {VK_END, false, TScroller::nscBottom, TScroller::nscBottom},
    {VK_LEFT, false, TScroller::nscLineUp, TScroller::nscPageUp},
    {VK_RIGHT, false, TScroller::nscLineDown, TScroller::nscPageDown},
};

// The Delete key types DEL; its virtual-key code goes along as the key data.
constexpr unsigned short DeleteCharacter = 127;

}  // namespace

TScroller::TScroller(QWidget* owner) : QAbstractScrollArea(owner), FColor(clBtnFace) {
  FFont.Font = FixedFont();
  FCanvas.Font = FFont;
  // Each change the canvas reports repaints only that rectangle of the viewport.
  FCanvas.OnChange = [this](const QRect& changed) { viewport()->update(changed); };
  setFocusPolicy(Qt::TabFocus);
  // paintEvent copies the canvas over the whole dirty rectangle, so Qt need not clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  for (TBar bar : {HorizontalBar, VerticalBar}) {
    QScrollBar* scrollBar = Bar(bar);
    // The view decides where its bars stand: a bar reports what the user did
    // and moves only when the view sets it.
    scrollBar->setTracking(false);
    scrollBar->setPageStep(1);
    // The keys stay with the view: the bars take no focus and open no menu of their own.
    scrollBar->setFocusPolicy(Qt::NoFocus);
    scrollBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // The filter lets the view take the wheel over a bar and match a left release to its press.
    scrollBar->installEventFilter(this);
    connect(scrollBar, &QScrollBar::actionTriggered, this, [this, bar](int action) { BarAction(bar, action); });
    connect(scrollBar, &QScrollBar::sliderMoved, this, [this, bar] {
      // While the view moves the bar itself, FMovingBar is set and the move is not reported back
      // as a drag.
      if (!FMovingBar) Scroll(bar, nscTrack, Bar(bar)->value());
    });
    connect(scrollBar, &QScrollBar::sliderReleased, this, [this, bar] {
      if (!FMovingBar) Scroll(bar, nscPosition, Bar(bar)->sliderPosition());
    });
  }
  MeasureCharSize();
  ApplyWindowStyle();
}

// Drops the callback into the viewport before the members and the base are torn down.
TScroller::~TScroller() { FCanvas.OnChange = nullptr; }

// Style setters rebuild the window only when it changes and only once it is made; see RecreateWnd.
void TScroller::SetBorderStyle(TBorderMode value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  RecreateWnd();
}

void TScroller::SetScrollBars(TScrollStyle value) {
  if (value == FScrollBars) return;
  FScrollBars = value;
  RecreateWnd();
}

void TScroller::SetCtl3D(bool value) {
  if (value == FCtl3D) return;
  FCtl3D = value;
  RecreateWnd();
}

// Moving the margin shifts every cell, so the grid is reset and the whole view repainted.
void TScroller::SetHMargin(int pixels) {
  FHMargin = pixels;
  FCanvas.SetGrid(FHMargin, FCharSize);
  Repaint();
}

void TScroller::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Invalidate();
}

void TScroller::SetFont(const TFont& font) {
  FFont = font;
  FCanvas.Font = FFont;
  MeasureCharSize();
  Invalidate();
}

void TScroller::SetTabStop(bool value) {
  FTabStop = value;
  setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

int TScroller::HScrollPos() const { return Bar(HorizontalBar)->value(); }
int TScroller::VScrollPos() const { return Bar(VerticalBar)->value(); }

// Without that bar the position is left alone.
void TScroller::SetHScrollPos(int pos) {
  if (HasBar(HorizontalBar)) SetBarPosition(HorizontalBar, pos);
}

void TScroller::SetVScrollPos(int pos) {
  if (HasBar(VerticalBar)) SetBarPosition(VerticalBar, pos);
}

// FMovingBar is raised while the range changes, so any clamp of the value this causes is not taken
// as a user action.
void TScroller::SetHScrollParams(int min, int max, int pos) {
  if (!HasBar(HorizontalBar)) return;
  FMovingBar = true;
  Bar(HorizontalBar)->setRange(min, max);
  FMovingBar = false;
  SetBarPosition(HorizontalBar, pos);
}

void TScroller::SetVScrollParams(int min, int max, int pos) {
  if (!HasBar(VerticalBar)) return;
  FMovingBar = true;
  Bar(VerticalBar)->setRange(min, max);
  FMovingBar = false;
  SetBarPosition(VerticalBar, pos);
}

int TScroller::GetHScrollMax() const { return Bar(HorizontalBar)->maximum(); }
int TScroller::GetVScrollMax() const { return Bar(VerticalBar)->maximum(); }

void TScroller::MapPixelsToChars(QPoint& point) const {
  // Integer division truncates toward zero: a point less than a cell left of
  // the margin's edge still falls in column 0, further left in negative ones.
  point = QPoint((point.x() - FHMargin) / FCharSize.width(), point.y() / FCharSize.height());
}

// The inverse of MapPixelsToChars: with 8×16 cells and a margin of 4, cell (3, 2) starts at pixel
// (28, 32).
void TScroller::MapCharsToPixels(QPoint& point) const {
  point = QPoint(point.x() * FCharSize.width() + FHMargin, point.y() * FCharSize.height());
}

// Counts only whole rows. A 200-pixel view with a 17-pixel horizontal bar and a client edge gives
// (200 − 17 − 2) / 16 = 11 rows, and a tiny view gives 0, never less.
int TScroller::GetNumLines() const {
  int h = height();
  if (HasBar(HorizontalBar)) h -= Bar(HorizontalBar)->sizeHint().height();
  if (FCtl3D) h -= EdgeWidth;
  if (FBorderStyle == bsSingle) h -= BorderWidth;
  return std::max(0, h / FCharSize.height());
}

void TScroller::ComputeAreaSize(const QSize& chars, QSize& pixels) const {
  int cx = chars.width() * FCharSize.width();
  int cy = chars.height() * FCharSize.height();
  if (HasBar(VerticalBar)) cx += Bar(VerticalBar)->sizeHint().width();
  if (HasBar(HorizontalBar)) cy += Bar(HorizontalBar)->sizeHint().height();
  // One edge and one border, plus a pixel: with the client edge on both sides
  // that leaves exactly the characters and the margin inside.
  if (FCtl3D) {
    cx += EdgeWidth;
    cy += EdgeWidth;
  }
  if (FBorderStyle == bsSingle) {
    cx += BorderWidth;
    cy += BorderWidth;
  }
  cx += FHMargin;
  pixels = QSize(cx + 1, cy + 1);
}

// How much wider this platform's vertical bar is than the Windows one: 20 pixels gives 3, and a
// narrower bar gives 0.
int TScroller::ExtraBarWidth() const {
  return HasBar(VerticalBar) ? std::max(0, Bar(VerticalBar)->sizeHint().width() - WindowsBarWidth) : 0;
}

// Invalidate only marks the view and asks for a paint. Update then runs Paint at most once per
// mark, and not before the window is made.
void TScroller::Invalidate() {
  FNeedsPaint = true;
  viewport()->update();
}

void TScroller::Update() {
  if (!FNeedsPaint || !FHandleAllocated) return;
  FNeedsPaint = false;
  Paint();
}

void TScroller::HandleNeeded() {
  if (!FHandleAllocated) CreateWnd();
}

void TScroller::IOnLButtonDown(QObject*, int, int) {}
void TScroller::IOnLButtonDblClk(QObject*, int, int) {}
void TScroller::IOnHScroll(QObject*, TNewScrollCode, int&) {}
void TScroller::IOnVScroll(QObject*, TNewScrollCode, int&) {}
void TScroller::IOnSize(QObject*, int, unsigned short, unsigned short) {}
void TScroller::IOnKeyDown(QObject*, unsigned short&, TShiftState) {}
void TScroller::IOnChar(QObject*, unsigned short, int) {}
void TScroller::DrawCursor(TCursorMode) {}

// The character size is measured again, since the font may have changed while the window was not
// made.
void TScroller::CreateWnd() {
  MeasureCharSize();
  // The window counts as made from here on: laying out its frame and bars
  // already resizes it.
  FHandleAllocated = true;
  ApplyWindowStyle();
  Invalidate();
}

// Polish comes before the first show, so the window is made before its first paint unless a resize
// made it earlier.
bool TScroller::event(QEvent* event) {
  if (event->type() == QEvent::Polish) HandleNeeded();
  return QAbstractScrollArea::event(event);
}

bool TScroller::eventFilter(QObject* watched, QEvent* event) {
  // Anything that is not one of the two bars goes on to the base filter.
  const TBar bar = watched == Bar(VerticalBar) ? VerticalBar : HorizontalBar;
  if (watched != Bar(bar)) return QAbstractScrollArea::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Wheel:
      Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
      // A wheel over either bar scrolls like a wheel over the view, and the bar's own wheel
      // handling never runs.
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Remembers a left press per bar, so only a release that follows one ends a scroll action.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) FBarPressed[bar] = true;
      return false;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !FBarPressed[bar]) return false;
      FBarPressed[bar] = false;
      // The bar finishes first (a released thumb reports its position), then
      // the action ends.
      static_cast<QObject*>(Bar(bar))->event(event);
      Scroll(bar, nscEndScroll, Bar(bar)->value());
      return true;
    default:
      return QAbstractScrollArea::eventFilter(watched, event);
  }
}

void TScroller::paintEvent(QPaintEvent* event) {
  // Pending drawing is done first, so the copy below shows the current picture.
  Update();
  QPainter painter(viewport());
  painter.drawImage(event->rect(), FCanvas.Picture(), event->rect());
}

void TScroller::resizeEvent(QResizeEvent*) {
  HandleNeeded();
  const QSize client = viewport()->size();
  // The canvas is resized and filled with the view's colour, so the whole picture is drawn again
  // on the next paint.
  FCanvas.SetSize(client, FColor);
  FNeedsPaint = true;
  // The client size goes to IOnSize as unsigned short values.
  IOnSize(this, 0, static_cast<unsigned short>(client.width()), static_cast<unsigned short>(client.height()));
}

void TScroller::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  FFocused = true;
  // The cursor appears as soon as the view takes the focus.
  DrawCursor(cmShow);
}

void TScroller::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // A popup menu opened over the control leaves it the focus.
  if (event->reason() == Qt::PopupFocusReason) return;
  FFocused = false;
  DrawCursor(cmHide);
}

void TScroller::keyPressEvent(QKeyEvent* event) {
  // The key goes first as a key-down, scroll keys included, and then each character it types as a
  // separate IOnChar.
  KeyDown(VirtualKeyOf(*event), ShiftStateOf(event->modifiers()));
  // A typed character carries its repeat count, one, as key data.
  for (QChar c : TypedCharacters(*event)) IOnChar(this, c.unicode(), 1);
  event->accept();
}

void TScroller::mousePressEvent(QMouseEvent* event) { MouseDown(event); }

void TScroller::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is a press too.
  MouseDown(event);
  const bool shiftOrCtrl = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
  // Only a plain left double click counts: no other button held and neither Shift nor Ctrl down.
  if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton || shiftOrCtrl) return;
  QPoint cell = event->position().toPoint();
  MapPixelsToChars(cell);
  IOnLButtonDblClk(this, cell.x(), cell.y());
}

void TScroller::wheelEvent(QWheelEvent* event) {
  // A control without a vertical bar has no arrows to click: it leaves the
  // wheel to its host.
  event->setAccepted(Wheel(event->angleDelta().y()));
}

void TScroller::contextMenuEvent(QContextMenuEvent* event) {
  // Without a popup menu the event is ignored and passes to the parent.
  if (!FPopupMenu) {
    event->ignore();
    return;
  }
  FPopupMenu->popup(event->globalPos());
  event->accept();
}

QVariant TScroller::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query != Qt::ImCursorRectangle || !FFocused) return QAbstractScrollArea::inputMethodQuery(query);
  // Every view draws its cursor, a cell or a line, on the highlight colour.
  for (int row = 0; row < FCanvas.GridRows(); ++row) {
    int first = -1;
    int last = -1;
    for (int column = 0; column < FCanvas.GridColumns(); ++column) {
      if (FCanvas.GridCell(column, row).Background == clHighlight) {
        if (first < 0) first = column;
        last = column;
      } else if (first >= 0) {
        break;
      }
    }
    if (first < 0) continue;
    QPoint corner(first, row);
    MapCharsToPixels(corner);
    return QRect(viewport()->mapTo(this, corner), QSize((last - first + 1) * FCharSize.width(), FCharSize.height()));
  }
  return QAbstractScrollArea::inputMethodQuery(query);
}

void TScroller::MeasureCharSize() {
  const QImage scratch(1, 1, QImage::Format_RGB32);
  const QFontMetrics metrics(FFont.Font, &scratch);
  const QString zero = QStringLiteral("0");
  // The cell is the width of "0" by the font height, each at least 1, so MapPixelsToChars never
  // divides by zero.
  FCharSize = QSize(std::max(1, metrics.horizontalAdvance(zero)), std::max(1, metrics.height()));
  FCanvas.SetGrid(FHMargin, FCharSize);
}

void TScroller::ApplyWindowStyle() {
  // Bars are always on or always off, never shown as needed, so the rows that fit do not change
  // with the content.
  setHorizontalScrollBarPolicy(HasBar(HorizontalBar) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(HasBar(VerticalBar) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // No border gives no frame, a 3D border a sunken panel, and otherwise a one-pixel box.
  if (FBorderStyle == bsNone) {
    setFrameStyle(QFrame::NoFrame);
  } else if (FCtl3D) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  } else {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(BorderWidth);
    setMidLineWidth(0);
  }
}

void TScroller::RecreateWnd() {
  // Before the window is made there is nothing to rebuild: CreateWnd applies the current style
  // when it runs.
  if (!FHandleAllocated) return;
  FHandleAllocated = false;
  HandleNeeded();
}

bool TScroller::HasBar(TBar bar) const {
  // A bit test on the style, so ssHorizontal and ssVertical may both be set.
  return FScrollBars & (bar == HorizontalBar ? ssHorizontal : ssVertical);
}

QScrollBar* TScroller::Bar(TBar bar) const {
  return bar == HorizontalBar ? horizontalScrollBar() : verticalScrollBar();
}

void TScroller::SetBarPosition(TBar bar, int pos) {
  QScrollBar* scrollBar = Bar(bar);
  // The slider position is checked too: with tracking off, a dragged thumb can stand away from the
  // value.
  if (scrollBar->value() == pos && scrollBar->sliderPosition() == pos) return;
  FMovingBar = true;
  scrollBar->setValue(pos);
  FMovingBar = false;
}

void TScroller::Scroll(TBar bar, TNewScrollCode code, int pos) {
  // The handler may change pos, and the bar is then moved to the value it leaves.
  if (bar == HorizontalBar)
    IOnHScroll(this, code, pos);
  else
    IOnVScroll(this, code, pos);
  // While the thumb is dragged it stays under the mouse unless the view moves the bar.
  if (code == nscTrack && Bar(bar)->value() == pos) return;
  SetBarPosition(bar, pos);
}

void TScroller::BarAction(TBar bar, int action) {
  if (FMovingBar) return;
  // Vertical arrow clicks send their own bar codes, so a view can tell them from the arrow keys;
  // horizontal arrows send the plain line codes.
  const bool vertical = bar == VerticalBar;
  TNewScrollCode code;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = vertical ? nscBarLineUp : nscLineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = vertical ? nscBarLineDown : nscLineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = nscPageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = nscPageDown; break;
    case QAbstractSlider::SliderToMinimum: code = nscTop; break;
    case QAbstractSlider::SliderToMaximum: code = nscBottom; break;
    default: return;  // thumb moves arrive through sliderMoved and sliderReleased
  }
  // The bar has already stepped its slider; the view's answer replaces that step.
  Scroll(bar, code, Bar(bar)->value());
}

void TScroller::MouseDown(QMouseEvent* event) {
  // The cursor is hidden around the click handler, so the old cursor is erased before it moves and
  // then drawn where the handler left it.
  if (FFocused) DrawCursor(cmHide);
  if (event->button() == Qt::LeftButton) {
    QPoint cell = event->position().toPoint();
    MapPixelsToChars(cell);
    IOnLButtonDown(this, cell.x(), cell.y());
  }
  if (FFocused) DrawCursor(cmShow);
  // Any button, not only the left, gives the view the focus.
  setFocus(Qt::MouseFocusReason);
}

void TScroller::KeyDown(unsigned short key, TShiftState shift) {
  const bool ctrl = shift & ssCtrl;
  // Scroll keys first, then Delete. Any other key goes to IOnKeyDown.
  for (const TKeyScroll& entry : KeyScrolls) {
    if (entry.Key != key) continue;
    const TBar bar = entry.Vertical ? VerticalBar : HorizontalBar;
    Scroll(bar, ctrl ? entry.WithCtrl : entry.Plain, Bar(bar)->value());
    return;
  }
  if (key == VK_DELETE) {
    IOnChar(this, DeleteCharacter, VK_DELETE);
    return;
  }
  IOnKeyDown(this, key, shift);
}

bool TScroller::Wheel(int angleDelta) {
  if (!HasBar(VerticalBar)) return false;
  // Partial notches from fine-grained wheels add up. Three deltas of 40 make one notch and three
  // clicks up, while negative deltas scroll down.
  FWheelRemainder += angleDelta;
  while (FWheelRemainder >= WheelNotch || FWheelRemainder <= -WheelNotch) {
    const bool up = FWheelRemainder > 0;
    FWheelRemainder += up ? -WheelNotch : WheelNotch;
    for (int click = 0; click < ClicksPerNotch; ++click)
      Scroll(VerticalBar, up ? nscBarLineUp : nscBarLineDown, Bar(VerticalBar)->value());
  }
  return true;
}

// Finds the top row and cursor row for a thumb position, moving the top as little as it can. With
// 10 rows and top 20, position 15 gives top 15 and cursor 0, 25 gives cursor 5, and 35 gives
// cursor 9 and top 26.
void TScroller::ThumbTo(int position, int rows, int& top, int& cursor) {
  if (position < top) {
    top = position;
    cursor = 0;
  } else if (position < top + rows) {
    cursor = position - top;
  } else {
    cursor = rows - 1;
    top = position - cursor;
  }
}
