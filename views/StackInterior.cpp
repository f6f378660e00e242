/*
 * Shows target memory as stack lines and lets the user move through it and change it. CreateWnd
 * sets the vertical bar, then CreateAllLines reads one block at FAddr and turns it into text
 * lines, keeping the stack pointer with them. Scrolling, the Goto and Origin menu items, keys and
 * Stopped change FArea and FAddr and end in Refresh, which rebuilds the lines and invalidates.
 * Paint then draws FLines without reading the target. DrawCursor redraws one line over Paint's
 * output, so scrolling hides it before the address moves and shows it afterwards.
 */
#include "StackInterior.h"

#include <QMenu>

#include <algorithm>

#include "Configuration.h"
#include "Inputdialogs.h"
#include "Protocol.h"
#include "StackLines.h"
#include "Tgtz80.h"
#include "Utility.h"

namespace {

// A scroll-bar jump, whichever way and however far the thumb went.
constexpr int JumpBytes = 256;
// The two one-pixel columns at HMargin()-4 and HMargin()-3 draw a light-over-dark separator
// between the glyph margin and the text.
constexpr TColor SeparatorLight = clSilver;
constexpr TColor SeparatorDark = clGray;
// The arrow is 8 by 8 pixels and is centred in each line: with a 16-pixel line it sits 4 pixels
// down.
constexpr int GlyphSize = 8;

// A green arrow pointing right, outlined in black; the bottom-left pixel's
// colour is left out when it is drawn.
const char* const SpArrow[] = {
    "8 8 3 1",  "  c #FF00FF", ". c #000000", "g c #00C000",
    "    .   ", "    ..  ", ".....g. ", ".gggggg.",
    ".....g. ", "    ..  ", "    .   ", "        ",
};

QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
  QAction* item = menu->addAction(QString::fromLatin1(caption));
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

}  // namespace

// The menu is parented to the view, so Qt deletes it with the view; SetPopupMenu only keeps the
// pointer.
TStackInterior::TStackInterior(QWidget* Owner)
    : TScroller(Owner), FPopup(new QMenu(this)),
      FSpGlyph(MakeTransparentGlyph(QStringLiteral("IMG_CURRSP"), QImage(SpArrow))) {
  FPopup->setObjectName(QStringLiteral("Default"));
  connect(AddItem(FPopup, "GotoAddr", "Goto..."), &QAction::triggered, this, [this] { FOnGotoAddr(this); });
  connect(AddItem(FPopup, "Origin", "Origin"), &QAction::triggered, this, [this] { FOnOrigin(this); });
  connect(AddItem(FPopup, "Modify", "Modify..."), &QAction::triggered, this, [this] { FOnModify(this); });
  SetPopupMenu(FPopup);
}

void TStackInterior::SetAddr(std::uint32_t Value) {
  FAddr = TheCpu->MaskAddress(FArea, Value);
  Refresh();
}

void TStackInterior::SetArea(std::uint16_t Value) {
  FArea = Value;
  // The current address is masked again, so it stays within what MaskAddress allows for the new
  // area.
  FAddr = TheCpu->MaskAddress(FArea, FAddr);
  Refresh();
}

void TStackInterior::SetAddrMode(TAddrMode Value) {
  // The same mode again returns at once and does not reread the target, unlike SetAddr, which
  // always refreshes.
  if (Value == FAddrMode) return;
  FAddrMode = Value;
  Refresh();
}

void TStackInterior::SetDataMode(TDataMode Value) {
  if (Value == FDataMode) return;
  FDataMode = Value;
  Refresh();
}

void TStackInterior::CreateWnd() {
  TScroller::CreateWnd();
  Canvas()->Font = Font();
  // The bar's range only gives a direction: IOnVScroll sets Pos back to 0, so the thumb returns to
  // the middle after each move.
  SetVScrollParams(-JumpBytes, JumpBytes, 0);
  CreateAllLines();
}

void TStackInterior::CreateAllLines() {
  // One read fills every line, and one transfer carries at most MAX_TRANSFER
  // bytes: a view taller than that shows blank rows below.
  const int count = StackLineCount(GetNumLines() + 1, FDataMode);
  uint8_t buffer[MAX_TRANSFER + 1] = {};
  // The byte count is the line count times the item width, so 10 DATA16 lines read 20 bytes.
  TheProtocol->ReadMemory(static_cast<uint8_t>(FArea), FAddr, static_cast<uint8_t>(count * ItemWidth()), buffer);
  FLines = MakeStackLines(FArea, FAddr, FAddrMode, FDataMode, buffer, count);
  FSp = TheCpu->GetSP();
}

void TStackInterior::Refresh() {
  CreateAllLines();
  Invalidate();
}

void TStackInterior::Stopped() {
  FArea = TheCpu->GetStackArea();
  SetAddr(TheCpu->GetSP());
}

void TStackInterior::GetMinMaxInfo(QSize& Min, QSize& Max) const {
  // The address part takes 2*FAddrMode+5 columns and the value part 2*FDataMode+2; DATA16 (1)
  // gives 4 value columns. The view is at least one line and at most eight lines tall.
  const int columns = 2 * FAddrMode + 5 + (2 * FDataMode + 2);
  ComputeAreaSize(QSize(columns, 1), Min);
  ComputeAreaSize(QSize(columns, 8), Max);
}

int TStackInterior::BlankPosition(const std::string& Line) {
  const std::size_t blank = Line.find(' ');
  // For "1234 ABCD" the blank is at index 4, so the result is 5: the address and its blank.
  return blank == std::string::npos ? 0 : static_cast<int>(blank) + 1;
}

void TStackInterior::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font = Font();
  const int width = canvas->Size().width();
  const int height = canvas->Size().height();
  canvas->Brush = {Color(), TBrushStyle::Solid};
  canvas->FillRect(QRect(0, 0, width, height));
  canvas->Brush.Color = SeparatorLight;
  canvas->FillRect(QRect(HMargin() - 4, 0, 1, height));
  canvas->Brush.Color = SeparatorDark;
  canvas->FillRect(QRect(HMargin() - 3, 0, 1, height));
  if (!FLines.empty()) {
    canvas->Brush.Color = AddrColor;
    // The width of the first line's address part sets the band for every row.
    canvas->FillRect(QRect(HMargin() - 2, 0, BlankPosition(FLines[0]) * GetColWidth(), height));
  }
  // The Clear brush lets the text sit on the band and background that were already filled.
  canvas->Brush.Style = TBrushStyle::Clear;
  for (int y = 0, i = 0; y < height && i < static_cast<int>(FLines.size()); y += GetLineHeight(), ++i) {
    canvas->TextOut(HMargin(), y, QString::fromLatin1(FLines[static_cast<std::size_t>(i)]));
    if (IsStackPointerLine(FAddr, FDataMode, i, FSp)) canvas->Draw(2, y + (GetLineHeight() - GlyphSize) / 2, FSpGlyph);
  }
  canvas->Brush.Style = TBrushStyle::Solid;
  // Paint covers the cursor line, so a focused view draws the cursor again.
  if (FFocused) DrawCursor(cmShow);
}

void TStackInterior::DrawCursor(TCursorMode Mode) {
  // A row outside the built lines, as before the first build, draws nothing.
  if (FCursorRow < 0 || FCursorRow >= static_cast<int>(FLines.size())) return;
  const std::string& line = FLines[static_cast<std::size_t>(FCursorRow)];
  QPoint at(BlankPosition(line), FCursorRow);
  MapCharsToPixels(at);
  at.rx() -= 2;
  TCanvas* canvas = Canvas();
  canvas->Font = Font();
  canvas->Brush = {Mode == cmShow ? clHighlight : Color(), TBrushStyle::Solid};
  canvas->Font.Color = Mode == cmShow ? Color() : Font().Color;
  // The highlight runs from the value column to the right edge; the address keeps its band.
  canvas->FillRect(QRect(at.x(), at.y(), canvas->Size().width() - at.x(), GetLineHeight()));
  canvas->Brush.Style = TBrushStyle::Clear;
  // The address stays on its column's colour, where the view's white would
  // not show: it takes a shade of the text colour that does.
  const TColor text = canvas->Font.Color;
  const QString shown = QString::fromLatin1(line);
  const int address = BlankPosition(line);
  canvas->Font.Color = LegibleOn(text, AddrColor);
  canvas->TextOut(HMargin(), at.y(), shown.left(address));
  canvas->Font.Color = text;
  canvas->TextOut(HMargin() + address * GetColWidth(), at.y(), shown.mid(address));
  canvas->Brush.Style = TBrushStyle::Solid;
}

void TStackInterior::IOnLButtonDown(QObject*, int Col, int Row) {
  // The row is clamped to the whole visible lines; the column is kept past the address columns.
  FCursorRow = std::max(std::min(Row, GetNumLines() - 1), 0);
  FCursorCol = std::max(Col, 2 * FAddrMode + 5);
}

void TStackInterior::IOnLButtonDblClk(QObject*, int, int) { Modify({}); }

void TStackInterior::IOnHScroll(QObject*, TNewScrollCode, int&) {}

void TStackInterior::IOnVScroll(QObject*, TNewScrollCode Code, int& Pos) {
  if (FFocused) DrawCursor(cmHide);
  const std::uint32_t step = static_cast<std::uint32_t>(ItemWidth());
  // A page is the visible lines times the item width: 12 DATA16 lines move 24 bytes. Unsigned
  // arithmetic wraps below zero, and SetAddr masks the result.
  const std::uint32_t page = static_cast<std::uint32_t>(GetNumLines()) * step;
  std::uint32_t addr = FAddr;
  bool moved = true;
  switch (Code) {
    case nscLineUp:
    case nscBarLineUp: addr -= step; break;
    case nscLineDown:
    case nscBarLineDown: addr += step; break;
    case nscPageUp: addr -= page; break;
    case nscPageDown: addr += page; break;
    case nscPosition:
      // A dropped thumb counts only for which side of the middle it is on, and jumps 256 bytes
      // that way.
      if (Pos > 0)
        addr += JumpBytes;
      else if (Pos < 0)
        addr -= JumpBytes;
      else
        moved = false;
      break;
    case nscTop: addr -= JumpBytes; break;
    case nscBottom: addr += JumpBytes; break;
    default: moved = false; break;
  }
  if (moved) SetAddr(addr);
  // Resetting Pos puts the thumb back in the middle for the next drag.
  Pos = 0;
  if (FFocused) DrawCursor(cmShow);
}

void TStackInterior::IOnSize(QObject*, int, unsigned short, unsigned short) {
  const int n = GetNumLines();
  // The target is reread only when no more lines are built than now fit; a smaller view keeps its
  // lines and only clamps the cursor.
  if (static_cast<int>(FLines.size()) <= n) CreateAllLines();
  FCursorRow = std::max(std::min(FCursorRow, n - 1), 0);
}

void TStackInterior::IOnChar(QObject*, unsigned short Char, int) {
  // Ctrl+G (7) opens the address dialog; a printable character opens Modify with that character as
  // its starting text.
  if (Char == 7)
    FOnGotoAddr(this);
  else if (Char >= '!' && Char <= '~')
    Modify(std::string(1, static_cast<char>(Char)));
}

void TStackInterior::FOnGotoAddr(QObject*) {
  std::string answer;
  if (!InputQueryDialog("Display at address", "New address:", answer, 0, 0)) return;
  uint8_t area = 0;
  uint32_t address = 0;
  // A nonzero parse result leaves the area and address unchanged.
  if (ParseAddress(answer.c_str(), area, address, 1) != 0) return;
  FArea = area;
  FAddr = TheCpu->MaskAddress(FArea, address);
  FCursorRow = 0;
  Refresh();
}

void TStackInterior::FOnOrigin(QObject*) {
  // Origin always uses area 1, where Stopped asks the CPU for its stack area.
  FArea = 1;
  FAddr = TheCpu->MaskAddress(FArea, TheCpu->GetSP());
  FCursorRow = 0;
  Refresh();
}

void TStackInterior::FOnModify(QObject*) { Modify({}); }

int TStackInterior::Modify(const std::string& Initial) {
  // The format is indexed by FDataMode: DATA24 and DATA32 both parse a "D" value, but only
  // ItemWidth() bytes of it are written, 3 for DATA24.
  static constexpr const char* Formats[] = {"B", "W", "D", "D"};
  std::string answer = Initial;
  if (!InputQueryDialog("Modify stack", "New value:", answer, 0, 0)) return -1;
  uint8_t value[4] = {};
  const int result = ParseArgs(Formats[FDataMode], answer.c_str(), value, sizeof value);
  if (result != 0) return result;
  // The value's low bytes, least significant first, whatever the target's byte order.
  TheProtocol->WriteMemory(static_cast<uint8_t>(FArea), FAddr + static_cast<uint32_t>(FCursorRow * ItemWidth()),
                           static_cast<uint8_t>(ItemWidth()), value);
  // The lines are reread, so the row shows what the target now holds before OnChange runs.
  Refresh();
  if (OnChange) OnChange(this);
  return 0;
}
