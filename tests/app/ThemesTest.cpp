// What the program paints itself, and the tool bar's glyphs, inside the real
// main window under light, dark and high-contrast themes: every text and
// every enabled glyph stands out at least 3:1 from what it is painted on.
#include <QAction>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qscilexer.h>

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

// Each run of a row's cells in one colour on one ground is measured on the
// pixels painted, less the two pixels by which some views set their text off
// the cells; the cursor lines show, a changed register under one.
TEST_P(ThemesTest, EveryViewShowsItsTextLegibly) {
  ProtocolScript().Stops = {{0x0000, {{"AF", 0x1234}}}};
  uint32_t pc = 0;
  TheProtocol->Step(pc);
  SendMessage(Form->Handle(), UM_STOPPED, 0, static_cast<LPARAM>(pc));
  for (QAction* open : {Form->MNU_ViewDump, Form->MNU_ViewRegs, Form->MNU_ViewWatch, Form->MNU_ViewVars,
                        Form->TLB_ViewTrace})
    open->trigger();
  Form->findChild<TfrmWatchList*>(QStringLiteral("frmWatchList"))->WatchInteriors[0]->Add("counter");

  int views = 0;
  for (QAbstractScrollArea* area : Form->findChildren<QAbstractScrollArea*>()) {
    auto* view = dynamic_cast<TScroller*>(area);
    if (!view || !view->isVisible()) continue;
    ++views;
    view->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    view->setFocus();
    view->Update();
    const TCanvas* canvas = view->Canvas();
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
        if (!text) continue;
        const auto colours = Colours(canvas->Picture(), run);
        EXPECT_GE(InkContrast(colours, Commonest(colours)), LegibleContrast)
            << view->objectName().toStdString() << ": " << canvas->GridLine(row).toStdString();
      }
  }
  // The CPU window's five, the memory, register, symbol and trace windows' and the watch tab's.
  EXPECT_EQ(views, 10);
}

TEST_P(ThemesTest, TheSourceTextAndTheLogStandOutFromTheirPaper) {
  Form->MNU_ViewSource->trigger();
  const QsciLexer* lexer = Form->findChild<TfrmSource*>(QStringLiteral("frmSource"))->txtSource->lexer();
  for (int style = 0; !lexer->description(style).isEmpty(); ++style)
    EXPECT_GE(ContrastRatio(lexer->color(style), lexer->paper(style)), LegibleContrast)
        << lexer->description(style).toStdString();

  Form->TLB_DbgProt->trigger();
  const QTextEdit* log = Form->findChild<TfrmDebugProtocol*>(QStringLiteral("frmDebugProtocol"))->RichEdit1;
  const QColor paper = log->viewport()->palette().color(QPalette::Base);
  for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next())
    for (auto part = block.begin(); !part.atEnd(); ++part)
      EXPECT_GE(ContrastRatio(part.fragment().charFormat().foreground().color(), paper), LegibleContrast)
          << block.text().toStdString();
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
