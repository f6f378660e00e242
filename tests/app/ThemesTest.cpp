// What the program paints itself, and the tool bar's glyphs, inside the real
// main window under light, dark and high-contrast themes: every text and
// every enabled glyph stands out at least 3:1 from what it is painted on.
#include <QAction>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <optional>
#include <string_view>

#include "Debug.h"
#include "MainWindowFixture.h"
#include "Protocol.h"
#include "SourceEditor.h"
#include "TargetPokes.h"
#include "Themes.h"
#include "WatchInterior.h"
#include "srcDebugProtocol.h"
#include "srcSource.h"
#include "srcWatchList.h"

namespace {

// The least contrast of the texts seen, and where it was.
struct TWorst {
  double Contrast = 21.0;
  std::string Where;

  // On the colour most of the text's rectangle has, unless another is given.
  void See(const QImage& picture, const QRect& text, const std::string& where) {
    See(picture, text, Commonest(Colours(picture, text)), where);
  }
  void See(const QImage& picture, const QRect& text, const QColor& ground, const std::string& where) {
    if (picture.rect().contains(text)) See(InkContrast(Colours(picture, text), ground), where);
  }

  // Each word of a line of text: the columns of its strip that differ from
  // the colour most of the strip has, a few plain columns apart. A line with
  // text of which nothing shows counts as contrast 1.
  void SeeWords(const QImage& picture, const QRect& strip, const QString& text) {
    constexpr int Gap = 3;
    const std::string where = text.toStdString();
    const QColor ground = Commonest(Colours(picture, strip));
    bool seen = false;
    for (int x = strip.left(), first = -1, plain = 0; x <= strip.right() + Gap; ++x) {
      bool ink = false;
      for (int y = strip.top(); x <= strip.right() && y <= strip.bottom(); ++y)
        ink = ink || picture.pixelColor(x, y) != ground;
      if (ink) {
        first = first < 0 ? x : first;
        plain = 0;
      } else if (first >= 0 && ++plain == Gap) {
        See(picture, QRect(first, strip.top(), x - Gap + 1 - first, strip.height()), ground, where);
        first = -1;
        seen = true;
      }
    }
    if (!seen && !text.trimmed().isEmpty() && picture.rect().contains(strip)) See(1.0, where);
  }

  void See(double contrast, const std::string& where) {
    if (contrast >= Contrast) return;
    Contrast = contrast;
    Where = where;
  }
};

class ThemesTest : public MainWindowTest, public ::testing::WithParamInterface<TTheme> {
 protected:
  void SetUp() override {
    // Before the main window, which draws its glyphs when it is made.
    Theme.emplace(GetParam().Palette());
    MainWindowTest::SetUp();
    Form->resize(900, 700);
    Form->show();
    Connect();
    TheDebug->LoadProgram(TARVIK_SAMPLES "/demo.abs", 1, 9);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    Theme.reset();
  }
  void Prepare() override {
    ProtocolScript().Trace = {0};
    ProtocolScript().TraceFrames = {Frame(Fetch, 0x1234, 0x3E), Frame(Read, 0x1235, 0x05), Frame(Write, 0x8000, 0x05)};
    ProtocolScript().Log = {0x0041, 0x010D, 0x0141};
  }

  std::optional<TThemeGuard> Theme;
};

TEST_P(ThemesTest, EveryViewShowsItsTextLegibly) {
  // AF changed at the last stop: red, under the cursor too.
  ProtocolScript().Stops = {{0x0000, {{"AF", 0x1234}}}};
  uint32_t pc = 0;
  TheProtocol->Step(pc);
  SendMessage(Form->Handle(), UM_STOPPED, 0, static_cast<LPARAM>(pc));
  for (QAction* open : {Form->MNU_ViewDump, Form->MNU_ViewRegs, Form->MNU_ViewWatch, Form->MNU_ViewVars,
                        Form->TLB_ViewTrace})
    open->trigger();
  auto* watches = dynamic_cast<TfrmWatchList*>(Form->findChild<QWidget*>(QStringLiteral("frmWatchList")));
  ASSERT_NE(watches, nullptr);
  watches->WatchInteriors[0]->Add("counter");

  int views = 0;
  for (QAbstractScrollArea* area : Form->findChildren<QAbstractScrollArea*>()) {
    auto* view = dynamic_cast<TScroller*>(area);
    if (!view || !view->isVisible()) continue;
    ++views;
    // With the focus, so that its cursor shows.
    view->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    view->setFocus();
    view->Update();
    // Each run of a row's cells in one colour on one ground is measured
    // whole, less the two pixels by which some views set their text off
    // the cells.
    const TCanvas* canvas = view->Canvas();
    TWorst worst;
    for (int row = 0; row < canvas->GridRows(); ++row)
      for (int first = 0, column = 0; column < canvas->GridColumns(); first = column) {
        const TGridCell start = canvas->GridCell(first, row);
        bool text = false;
        for (; column < canvas->GridColumns(); ++column) {
          const TGridCell cell = canvas->GridCell(column, row);
          if (cell.Color != start.Color || cell.Background != start.Background) break;
          text = text || !cell.Char.isSpace();
        }
        const QRect run(view->HMargin() + first * view->GetColWidth() + 2, row * view->GetLineHeight(),
                        (column - first) * view->GetColWidth() - 4, view->GetLineHeight());
        if (text) worst.See(canvas->Picture(), run, canvas->GridLine(row).toStdString());
      }
    EXPECT_GE(worst.Contrast, LegibleContrast) << view->objectName().toStdString() << ": " << worst.Where;
  }
  // The CPU window's five, the memory, register, symbol and trace windows' and the watch tab's.
  EXPECT_EQ(views, 10);
}

TEST_P(ThemesTest, TheSourceTextAndItsExecutionLineAreLegible) {
  Form->MNU_ViewSource->trigger();
  auto* form = Form->findChild<TfrmSource*>(QStringLiteral("frmSource"));
  ASSERT_NE(form, nullptr);
  form->resize(600, 600);
  SetPC(0x240);
  SendMessage(Form->Handle(), UM_STOPPED, 0, 0);
  ASSERT_GT(form->PCLine(), 0);

  TSourceEditor* text = form->txtSource;
  const QImage picture = text->viewport()->grab().toImage();
  TWorst worst;
  for (int line = text->TopLine(), y = 0; line <= text->LineCount(); ++line, y += text->LineHeight())
    worst.SeeWords(picture, QRect(TSourceEditor::GutterWidth, y, picture.width() - TSourceEditor::GutterWidth,
                                  text->LineHeight()),
                   text->LineText(line));
  EXPECT_GE(worst.Contrast, LegibleContrast) << worst.Where;
}

TEST_P(ThemesTest, BothDirectionsOfTheLogAreLegible) {
  Form->TLB_DbgProt->trigger();
  auto* form = dynamic_cast<TfrmDebugProtocol*>(Form->findChild<QWidget*>(QStringLiteral("frmDebugProtocol")));
  ASSERT_NE(form, nullptr);
  QTextEdit* text = form->RichEdit1;
  QCoreApplication::processEvents();
  ASSERT_EQ(text->toPlainText(), QStringLiteral("A\n<0D>A"));
  const QImage picture = text->viewport()->grab().toImage();
  TWorst worst;
  for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
    const QRect line = text->cursorRect(QTextCursor(block));
    worst.SeeWords(picture, QRect(0, line.top(), picture.width(), line.height()), block.text());
  }
  EXPECT_GE(worst.Contrast, LegibleContrast) << worst.Where;
}

TEST_P(ThemesTest, ToolGlyphsStandOutPlainHoveredAndChecked) {
  for (QAction* action : Form->ToolBar->actions()) {
    auto* button = qobject_cast<QToolButton*>(Form->ToolBar->widgetForAction(action));
    if (!button) continue;
    // A disabled glyph may stay dim, but not vanish; it is never hovered or checked.
    const double wanted = action->isEnabled() ? LegibleContrast : 2.0;
    const bool checked = action->isChecked();
    for (const std::string_view state : {"plain", "hovered", "checked"}) {
      if (!action->isEnabled() && state != "plain") break;
      button->setAttribute(Qt::WA_UnderMouse, state == "hovered");
      action->setChecked(state == "checked");
      const QImage picture = Form->ToolBar->grab(button->geometry()).toImage();
      QRect glyph(QPoint(), button->iconSize());
      glyph.moveCenter(picture.rect().center());
      // The face is what lies around the glyph.
      const QColor face = Commonest(Colours(picture, glyph.adjusted(-2, -2, 2, 2), glyph));
      EXPECT_GE(InkContrast(Colours(picture, glyph), face), wanted) << action->objectName().toStdString() << " " << state;
    }
    button->setAttribute(Qt::WA_UnderMouse, false);
    action->setChecked(checked);
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemesTest, ::testing::ValuesIn(Themes),
                         [](const ::testing::TestParamInfo<TTheme>& info) { return info.param.Name; });

}  // namespace
