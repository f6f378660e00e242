// Texts the program builds from the exchange with the target, from a file or
// from what the user typed, read back in the real main window as the user
// sees them: exactly as built, never as markup.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTextEdit>

#include <functional>
#include <string>
#include <vector>

#include "Input.h"
#include "Inputdialogs.h"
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
    const std::string area = std::string("\x10\x00", 2) + Markup + std::string("\0ROM\0RAM\0\x00\x01", 13);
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
      {{0x0041, 0x01DD, 0x0142, 0x00DD}, {"A", "<DD>B", "<DD>"}},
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

struct TShownCase {
  const char* Where;
  std::function<QString()> Show;  // puts the text up and reads what the user sees
  std::string Built;
};

TEST_F(PlainTexts, LabelsAndTitlesShowTheirTextsAsBuilt) {
  QString shown;
  const TModalDialogHook::TGuard reading(ModalDialogHook(), [&shown](QDialog& dialog) {
    const auto* input = dynamic_cast<TInputForm*>(&dialog);
    shown = input ? ShownText(*input->Prompt) : ShownTitle(dialog);
  });
  const TShownCase cases[] = {
      {"status bar",
       [&] {
         SendStatusText(Markup);
         return ShownText(*Form->StatusPanel);
       },
       Markup},
      {"pop-up message",
       [&] {
         Form->StatusMessage->SetMessage(QString::fromStdString(Markup));
         return ShownText(*Form->StatusMessage->Memo1);
       },
       Markup},
      {"input prompt",
       [&] {
         std::string value;
         InputQueryDialog("Modify value", Markup, value, 1, 1);
         return shown;
       },
       Markup},
      {"memory-map title",
       [&] {
         Form->MNU_ConfigureMemory->actions().value(0)->trigger();
         return shown;
       },
       "Edit " + Markup + " map"},
  };
  for (const TShownCase& c : cases) {
    SCOPED_TRACE(c.Where);
    shown.clear();
    EXPECT_EQ(c.Show().toStdString(), c.Built);
  }
}

}  // namespace
