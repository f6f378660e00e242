/*
 * Shows a source file read-only in a QScintilla editor with a C++ lexer, a blank gutter and
 * per-line colours. Public line numbers start at 1, while Scintilla's rows start at 0.
 * InvalidateLine asks OnSpecialLineColors for a line's colours, keeps them in SpecialLines and
 * applies them through a background marker and a text indicator. Each repaint first forgets the
 * glyphs recorded for the repainted lines. It then lends a painter to OnAfterPaint, during which
 * DrawGlyph draws images into the gutter and records them for GlyphsOn. Presses on the gutter
 * become line numbers for OnGutterClick and never reach Scintilla.
 */
#include "SourceEditor.h"

#include <Qsci/qscilexercpp.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringDecoder>

#include <algorithm>

#include "FixedFont.h"
#include "RegularFile.h"

namespace {

// Marker and indicator that give the special lines their colours.
constexpr int LineBackgroundMarker = 0;
constexpr int LineForegroundIndicator = 8;

// Scintilla takes a font's size in points only.
QFont EditorFont(int pixelSize) {
  QFont font = FixedFont();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Converts pixels to points, with 96 dpi when there is no screen: 13 px at 96 dpi is 13 * 72 /
  // 96 = 9.75 pt, and at 120 dpi it is 7.8 pt.
  const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  font.setPointSizeF(pixelSize * 72.0 / dpi);
  return font;
}

}  // namespace

TSourceEditor::TSourceEditor(QWidget* parent) : QsciScintilla(parent) {
  setObjectName(QStringLiteral("txtSource"));
  auto* lexer = new QsciLexerCPP(this);
  lexer->setObjectName(QStringLiteral("SynCppSyn1"));
  // The lexer takes its paper and plain text from the theme, while its
  // comments, keywords and operators are fixed dark colours; set before any
  // style is touched, as each style takes the defaults when first used.
  lexer->setDefaultPaper(ToQColor(clWindow));
  lexer->setDefaultColor(ToQColor(clWindowText));
  lexer->setDefaultFont(EditorFont(13));
  // Style -1 gives the font to every style, not only to the default one.
  lexer->setFont(EditorFont(13), -1);
  for (int style : {QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc,
                    QsciLexerCPP::CommentLineDoc, QsciLexerCPP::Number, QsciLexerCPP::DoubleQuotedString,
                    QsciLexerCPP::SingleQuotedString})
    lexer->setColor(ToQColor(clNavy), style);
  setLexer(lexer);

  setUtf8(true);
  setTabWidth(4);
  setEdgeMode(EdgeLine);
  setEdgeColumn(132);
  // The horizontal scroll range stays 256 cells wide, because tracking is off and the longest line
  // does not change it.
  setScrollWidth(256 * FixedFontCellWidth);
  setScrollWidthTracking(false);
  setCaretLineVisible(false);

  // One blank gutter; the glyphs are drawn on it after the text.
  setMargins(1);
  setMarginType(0, SymbolMarginColor);
  setMarginBackgroundColor(0, ToQColor(clSilver));
  // A mask of 0 shows no marker symbols in the gutter, so the background marker only tints the
  // line.
  setMarginMarkerMask(0, 0);
  setMarginWidth(0, GutterWidth);
  setMarginsFont(EditorFont(11));

  markerDefine(Background, LineBackgroundMarker);
  indicatorDefine(TextColorIndicator, LineForegroundIndicator);

  SetLines(QStringLiteral("/* No source file available */"));
}

bool TSourceEditor::LoadFromFile(const QString& path) {
  std::string read;
  if (!ReadRegularFile(QFile::encodeName(path).toStdString(), MAX_TEXT_FILE_SIZE, read)) return false;
  const QByteArray bytes = QByteArray::fromStdString(read);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  // Text that is not valid UTF-8 is read as Latin-1, so each byte becomes one character and
  // nothing is dropped.
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  SetLines(text);
  return true;
}

void TSourceEditor::SetLines(const QString& text) {
  // Special lines and drawn glyphs refer to the old text's line numbers, so they are dropped
  // before the text changes.
  ClearSpecialLines();
  Drawn.clear();
  // Scintilla changes no text while the editor is read-only, so it is opened just for setText.
  setReadOnly(false);
  // Scintilla takes the text up to its first NUL: a visible stand-in keeps
  // every line after it.
  setText(QString(text).replace(QChar(0), QChar(0x2400)));
  setReadOnly(true);
}

QString TSourceEditor::LineText(int line) const {
  QString t = text(line - 1);
  while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r'))) t.chop(1);
  return t;
}

void TSourceEditor::CaretToLine(int line) {
  setCursorPosition(line - 1, 0);
  ensureLineVisible(line - 1);
}

int TSourceEditor::CaretLine() const {
  int line = 0;
  int index = 0;
  getCursorPosition(&line, &index);
  return line + 1;
}

void TSourceEditor::InvalidateLine(int line) {
  // Numbers outside 1..LineCount are ignored.
  if (line < 1 || line > LineCount()) return;
  TColor foreground = clWindowText;
  TColor background = clWindow;
  // The callback starts from the window colours and may change them; the line is special only when
  // a callback is set and it returns true.
  const bool special = OnSpecialLineColors && OnSpecialLineColors(line, foreground, background);
  const int row = line - 1;
  // The old marker and indicator go first, so a line that is no longer special returns to plain
  // colours.
  markerDelete(row, LineBackgroundMarker);
  clearIndicatorRange(row, 0, row, lineLength(row), LineForegroundIndicator);
  SpecialLines.erase(line);
  if (special) {
    SpecialLines[line] = {foreground, background};
    setMarkerBackgroundColor(ToQColor(background), LineBackgroundMarker);
    setIndicatorForegroundColor(ToQColor(foreground), LineForegroundIndicator);
    markerAdd(row, LineBackgroundMarker);
    // The indicator covers the whole row, from column 0 to the row's length.
    fillIndicatorRange(row, 0, row, lineLength(row), LineForegroundIndicator);
  }
  viewport()->update();
}

void TSourceEditor::InvalidateGutter() { viewport()->update(QRect(0, 0, GutterWidth, viewport()->height())); }

void TSourceEditor::ClearSpecialLines() {
  markerDeleteAll(LineBackgroundMarker);
  // One range from the first row to the end of the last row clears the indicator across the whole
  // document.
  if (lines() > 0) clearIndicatorRange(0, 0, lines() - 1, lineLength(lines() - 1), LineForegroundIndicator);
  SpecialLines.clear();
}

bool TSourceEditor::LineColors(int line, TColor& foreground, TColor& background) const {
  auto found = SpecialLines.find(line);
  if (found == SpecialLines.end()) return false;
  std::tie(foreground, background) = found->second;
  return true;
}

void TSourceEditor::DrawGlyph(int line, int x, int y, int glyph) {
  // Works only while paintEvent lends its painter; a glyph index outside Images is ignored.
  if (!Painter || glyph < 0 || glyph >= static_cast<int>(Images.size())) return;
  Painter->drawPixmap(x, y, Images[static_cast<std::size_t>(glyph)]);
  Drawn[line].push_back({x, glyph});
}

std::vector<TSourceEditor::TDrawnGlyph> TSourceEditor::GlyphsOn(int line) const {
  auto found = Drawn.find(line);
  if (found == Drawn.end()) return {};
  std::vector<TDrawnGlyph> glyphs = found->second;
  // Returns a sorted copy, left to right by x, and leaves the stored order as it is.
  std::sort(glyphs.begin(), glyphs.end(), [](const TDrawnGlyph& a, const TDrawnGlyph& b) { return a.X < b.X; });
  return glyphs;
}

void TSourceEditor::paintEvent(QPaintEvent* event) {
  QsciScintilla::paintEvent(event);
  const int height = LineHeight();
  if (!OnAfterPaint || height <= 0) return;
  // With LineHeight 16, TopLine 10 and a repaint from y 40 to 79, the lines are 10 + 40/16 = 12 to
  // 10 + 79/16 = 14, cut at LineCount.
  const int first = TopLine() + std::max(0, event->rect().top()) / height;
  const int last = std::min(LineCount(), TopLine() + std::max(0, event->rect().bottom()) / height);
  // Glyph records for the repainted lines go first, so that only what OnAfterPaint draws now is
  // recorded.
  for (int n = first; n <= last; ++n) Drawn.erase(n);
  QPainter painter(viewport());
  // The painter lives on this stack frame, so Painter points to it only for the duration of the
  // callback.
  Painter = &painter;
  OnAfterPaint(first, last);
  Painter = nullptr;
}

void TSourceEditor::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (at.x() >= GutterWidth) {
    QsciScintilla::mousePressEvent(event);
    return;
  }
  const int height = LineHeight();
  // With height 16 and y 35 the line is TopLine + 2; with no line height no line is hit.
  const int line = height > 0 ? TopLine() + at.y() / height : 0;
  if (line >= 1 && line <= LineCount() && OnGutterClick) OnGutterClick(line);
  // A press on the gutter is consumed here, so Scintilla does not move the caret or select text.
  event->accept();
}

void TSourceEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  // Double clicks on the gutter are dropped.
  if (event->position().x() >= GutterWidth) QsciScintilla::mouseDoubleClickEvent(event);
}
