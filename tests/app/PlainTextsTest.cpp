// Texts the program builds from the exchange with the target, from its
// progress and from the target's own names, read back in the real main window
// as the user sees them: exactly as built, never as markup.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTextEdit>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "ShownText.h"
#include "srcDebugProtocol.h"
#include "srcPopupMsg.h"

namespace {

// A tag, the IX prefix as the log writes it, and the place Qt keeps for a
// title's modified mark; lower case, as the memory-map caption turns it.
const std::string Markup = "<b>x</b> <dd> [*]";

class PlainTexts : public MainWindowTest {
 protected:
  void Prepare() override {
    const char names[] = "\0ROM\0RAM\0\x00\x01";  // the mapping names, value byte, mask bit, end
    const std::string area = std::string("\x10\x00", 2) + Markup + std::string(names, sizeof names);
    ProtocolScript().Areas.assign(area.begin(), area.end());
  }
  void SetUp() override {
    MainWindowTest::SetUp();
    Connect();
  }
};

struct TLogCase {
  std::vector<uint16_t> Entries;
  std::vector<std::string> Lines;
};

TEST_F(PlainTexts, TheLogShowsItsLinesAsBuilt) {
  const TLogCase cases[] = {
      {{0x0041, 0x00DD, 0x0042}, {"A<DD>B"}},
      {{0x01DD, 0x010D, 0x0141}, {"<DD><0D>A"}},
  };
  for (const TLogCase& c : cases) {
    ProtocolScript().Log = c.Entries;
    Form->TLB_DbgProt->trigger();
    auto* form = dynamic_cast<TfrmDebugProtocol*>(Form->findChild<QWidget*>(QStringLiteral("frmDebugProtocol")));
    ASSERT_NE(form, nullptr);
    std::vector<std::string> lines;
    for (const QString& line : form->RichEdit1->toPlainText().split(QLatin1Char('\n')))
      lines.push_back(line.toStdString());
    EXPECT_EQ(lines, c.Lines);
    Form->TLB_DbgProt->trigger();
    QApplication::processEvents();
  }
}

// The status bar, the pop-up message and the memory-map dialog's title.
TEST_F(PlainTexts, LabelsAndTitlesShowTheirTextsAsBuilt) {
  SendStatusText(Markup);
  Form->StatusMessage->SetMessage(QString::fromStdString(Markup));
  QString title;
  const TModalDialogHook::TGuard reading(ModalDialogHook(), [&title](QDialog& dialog) { title = ShownTitle(dialog); });
  Form->MNU_ConfigureMemory->actions().value(0)->trigger();
  const std::vector<std::string> shown = {ShownText(*Form->StatusPanel).toStdString(),
                                          ShownText(*Form->StatusMessage->Memo1).toStdString(), title.toStdString()};
  EXPECT_EQ(shown, (std::vector<std::string>{Markup, Markup, "Edit " + Markup + " map"}));
}

}  // namespace
