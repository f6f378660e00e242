/*
 * Drives the target dialogs of the main window, connected to a scripted protocol, by answering
 * each modal dialog as it opens. TDialogSteps registers a handler with ModalDialogHook for as long
 * as the object lives. The handler records each dialog's title and runs the next queued step on
 * it, so a dialog opened from inside a step is answered by the following step before the outer
 * step goes on. On<T> makes a step that first checks the dialog's type. Tests then compare the
 * recorded titles, the message boxes in Boxes and what the script received or now holds.
 */
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <deque>
#include <functional>

#include "ChoiceForm.h"
#include "DisplayOptions.h"
#include "Input.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "Symbols.h"
#include "srcAbout.h"
#include "srcCpuConfiguration.h"
#include "srcEditMap.h"
#include "srcHwLines.h"
#include "srcMemMap.h"
#include "srcTargetRead.h"
#include "srcTargetWrite.h"

namespace {

// Answers the modal dialogs in the order they come up, a nested one while its
// parent's step still runs.
class TDialogSteps {
 public:
  using TStep = std::function<void(QDialog&)>;
  explicit TDialogSteps(std::deque<TStep> steps) : Steps(std::move(steps)) {}
  // Steps are used from the front, one per dialog that opens; once the queue is empty, later
  // dialogs only have their titles recorded.
  std::deque<TStep> Steps;
  std::vector<std::string> Titles;

 private:
  // Declared after Steps and Titles, so both are constructed before the handler can use them and
  // are destroyed only after the guard.
  const TModalDialogHook::TGuard Answering{ModalDialogHook(), [this](QDialog& dialog) {
    Titles.push_back(dialog.windowTitle().toStdString());
    if (Steps.empty()) return;
    // The step is moved out and popped before it runs, so a dialog nested inside it takes the next
    // step and not this one again.
    TStep step = std::move(Steps.front());
    Steps.pop_front();
    step(dialog);
  }};
};

// ASSERT_NE inside the void lambda only returns from the lambda, so a dialog of the wrong type
// fails the test and is left without the action.
template <typename T>
std::function<void(QDialog&)> On(std::function<void(T&)> act) {
  return [act](QDialog& dialog) {
    auto* form = dynamic_cast<T*>(&dialog);
    ASSERT_NE(form, nullptr);
    act(*form);
  };
}

// Texts in list order; an empty list gives an empty vector.
std::vector<std::string> Rows(const QListWidget* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
  return rows;
}

class TargetDialogs : public MainWindowTest {
 protected:
  // Filled before the base fixture connects, so the areas, lines and settings menus are built from
  // these replies; each copy uses sizeof, which also takes the literal's closing zero byte.
  void Prepare() override {
    const char areas[] = "\x10\x00" "&Code|program\0ROM\0RAM\0\x00\x01";
    ProtocolScript().Areas.assign(areas, areas + sizeof areas);
    // A single map range from 0 to FFFFh.
    ProtocolScript().MemoryMap = {{0, 0xFFFF, 0}};
    const char lines[] = "\x02\x00~RESET\0\x03\x05" "NMI\0\x00\x00";
    ProtocolScript().HwLines.assign(lines, lines + sizeof lines);
    const char settings[] = "\x03\x02\x0C\x00" "Slow\0xx" "Mid\0xx" "Fast\0xx" "\0" "\x03" "Clock\0\x01\x02";
    ProtocolScript().CpuSettings.assign(settings, settings + sizeof settings);
  }
  // Every test here starts connected, with its menus already built from Prepare's script.
  void SetUp() override {
    MainWindowTest::SetUp();
    Connect();
  }
};

TEST_F(TargetDialogs, MemoryMapShowsSwapsAndEditsItsRanges) {
  // The first entry of the memory menu, built from the scripted areas; it must be enabled for the
  // dialog to open.
  QAction* code = Form->MNU_ConfigureMemory->actions().value(0);
  ASSERT_NE(code, nullptr);
  ASSERT_TRUE(code->isEnabled());
  std::vector<std::string> shown;
  TDialogSteps steps({On<TfrmMemMap>([&](TfrmMemMap& map) {
                        map.cmdSwap->click();  // before the map is shown
                        map.cmdShow->click();
                        map.cmdSwap->click();  // no row selected
                        // With a row selected, the swap is sent; the listing taken next already
                        // shows its effect.
                        map.lbState->setCurrentRow(0);
                        map.cmdSwap->click();
                        shown = Rows(map.lbState);
                        map.lbState->setCurrentRow(0);
                        map.cmdEdit->click();
                        // Add opens a second editor; it runs only after the Edit editor has been
                        // answered.
                        map.cmdAdd->click();
                      }),
                      On<TfrmEditMap>([](TfrmEditMap& editor) {
                        // The editor opens filled in with the selected row's range.
                        EXPECT_EQ(editor.Edit1->text(), QStringLiteral("00000000h,0000FFFFh"));
                        editor.Edit1->setText(QStringLiteral("100h,1FFh"));
                        editor.RadioItems->button(0)->click();
                        // Accepting sends the edited range as the second map write, with Bits 0
                        // from the first radio button.
                        editor.Button1->click();
                      }),
                      On<TfrmEditMap>([](TfrmEditMap& editor) {
                        // Add starts at 0 and keeps the end of the range.
                        EXPECT_EQ(editor.Edit1->text(), QStringLiteral("0,0000FFFFh"));
                        QTest::keyClick(&editor, Qt::Key_Escape);  // closes the editor only
                      })});
  ProtocolScript().Log.clear();
  code->trigger();
  // Both editors come up nested inside the map dialog's step, in the order they were opened.
  EXPECT_EQ(steps.Titles, (std::vector<std::string>{"Edit code map", "Edit map", "Add map"}));
  ASSERT_EQ(Boxes.Messages.size(), 2u);
  EXPECT_EQ(Boxes.Messages[0].Text, "You must show maps before this!");
  EXPECT_EQ(Boxes.Messages[1].Text, "You must select one row on the list!");
  // One write from the swap and one from Edit; the Add editor was cancelled and writes nothing.
  ASSERT_EQ(ProtocolScript().MemoryMapWrites.size(), 2u);
  EXPECT_EQ(ProtocolScript().MemoryMapWrites[0].Bits, 0x02);  // swap: the mask
  EXPECT_EQ(ProtocolScript().MemoryMapWrites[1].From, 0x100u);
  EXPECT_EQ(ProtocolScript().MemoryMapWrites[1].To, 0x1FFu);
  EXPECT_EQ(ProtocolScript().MemoryMapWrites[1].Bits, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"From 00000000h to 0000FFFFh as ROM"});
}

TEST_F(TargetDialogs, ReadFromListsTheBytesWithoutWrapping) {
  const uint8_t bytes[] = {0xAA, 0xBB};
  // Writing the same two bytes at the top of the space and at 0 gives a read past FFFFh bytes to
  // show, while the listed addresses go on to 10000h instead of wrapping to 0.
  TheProtocol->WriteMemory(0, 0xFFFE, 2, bytes);
  TheProtocol->WriteMemory(0, 0x0000, 2, bytes);
  TSymbolRecord symbol{};
  std::strcpy(symbol.Name, "Z\xE4hler");  // a name of Latin-1 bytes, as an object file may hold
  symbol.Value = 0xFFFF;
  TheSymbols->Add(&symbol);
  std::vector<std::string> lines;
  std::vector<std::string> byName;
  TDialogSteps steps({On<TfrmTargetRead>([&](TfrmTargetRead& dialog) {
    // The name is typed as Unicode but stored as Latin-1 bytes; it still resolves to FFFFh, and
    // with no count a single byte is listed.
    dialog.Edit1->setText(QStringLiteral("CODE:Z\u00E4hler"));
    dialog.cmdDo->click();
    byName = Rows(dialog.ListBox1);
    dialog.Edit1->setText(QStringLiteral("CODE:0FFFEH,4"));
    dialog.cmdDo->click();
    lines = Rows(dialog.ListBox1);
    // 65 elements is refused with a message, and the four rows from the previous read stay listed.
    dialog.Edit1->setText(QStringLiteral("CODE:0,65"));
    dialog.cmdDo->click();
    EXPECT_EQ(dialog.ListBox1->count(), 4);
  })});
  Form->MNU_ViewReadFrom->trigger();
  EXPECT_EQ(steps.Titles, std::vector<std::string>{"Read from"});
  EXPECT_EQ(lines, (std::vector<std::string>{"@CODE:FFFE = AA", "@CODE:FFFF = BB", "@CODE:10000 = AA",
                                             "@CODE:10001 = BB"}));
  EXPECT_EQ(byName, std::vector<std::string>{"@CODE:FFFF = BB"});
  ASSERT_EQ(Boxes.Messages.size(), 1u);
  EXPECT_EQ(Boxes.Messages[0].Text, "Too many elements !");
}

struct WriteCase {
  std::string Values;
  std::vector<uint8_t> Written;  // empty: nothing written
  const char* Message;           // text / caption; "" none
};

TEST_F(TargetDialogs, WriteToWritesListsAndStringsAndRefusesTheRest) {
  const WriteCase cases[] = {
      {"1, 2, 3", {1, 2, 3}, ""},
      {"\"AB\"", {0x41, 0x42}, ""},
      {"{7}", {7}, ""},
      {"", {}, "Range check error / Corvane 4"},
      {"1FFh", {}, ""},
      {"\"" + std::string(129, 'x') + "\"", {}, "Value out of range / Error"},
      {"'", {}, "Syntax error / Error"},
      {"\"\u00FC\u20AC\"", {0xFC, '?'}, ""},  // one byte a character, as every input dialog
  };
  // Each case starts with no messages and no transfers, and with a newly registered view whose
  // refreshes go to Log.
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.Values.substr(0, 20));
    Boxes.Messages.clear();
    ProtocolScript().Transfers.clear();
    Form->RegisterView(new FakeView(&Log, "v", Form.get()));
    Log.clear();
    TDialogSteps steps({On<TfrmTargetWrite>([&](TfrmTargetWrite& dialog) {
      dialog.Edit1->setText(QStringLiteral("CODE:200H"));
      dialog.Edit2->setText(QString::fromStdString(c.Values));
      dialog.cmdDo->click();
    })});
    Form->MNU_ViewWriteTo->trigger();
    std::vector<uint8_t> written;
    // Each write transfer is read back through the protocol; resize and overwrite leave only the
    // last write's bytes.
    for (const TMemoryTransfer& t : ProtocolScript().Transfers)
      if (t.Kind == TTransferKind::Write) {
        written.resize(t.Count);
        TheProtocol->ReadMemory(0, t.Address, static_cast<uint8_t>(t.Count), written.data());
      }
    EXPECT_EQ(written, c.Written);
    EXPECT_EQ(Log.empty(), c.Written.empty());  // every view refreshed after a write
    // Only the first message is compared, joined as "text / caption"; when none was shown, this is
    // the empty string.
    EXPECT_EQ(Boxes.Messages.empty() ? "" : Boxes.Messages[0].Text + " / " + Boxes.Messages[0].Caption, c.Message);
  }
}

TEST_F(TargetDialogs, ExternalLinesFollowTheBitmap) {
  // Byte 3 holds a listed line's bit, while byte 9 has bits set that no listed line owns.
  ProtocolScript().HwLineBitmap[3] = 0x20;
  ProtocolScript().HwLineBitmap[9] = 0xFF;  // no listed line
  std::vector<std::string> names;
  std::vector<bool> checked;
  TDialogSteps steps({On<TfrmHwLines>([&](TfrmHwLines& dialog) {
    for (int i = 0; i < dialog.CheckListBox1->count(); ++i) {
      names.push_back(dialog.CheckListBox1->item(i)->text().toStdString());
      checked.push_back(dialog.CheckListBox1->item(i)->checkState() == Qt::Checked);
    }
    // Checks the second line, which starts unchecked.
    dialog.CheckListBox1->item(1)->setCheckState(Qt::Checked);
    dialog.cmdOk->click();
  })});
  Form->MNU_ConfigureExternals->trigger();
  EXPECT_EQ(steps.Titles, std::vector<std::string>{"Set external lines"});
  EXPECT_EQ(names, (std::vector<std::string>{"RESET", "NMI"}));
  EXPECT_EQ(checked, (std::vector<bool>{true, false}));
  // OK rewrites the whole 256-byte bitmap from the listed lines alone: the bit in byte 3 stays,
  // the checked line's bit appears in byte 0, and byte 9 is cleared.
  std::vector<uint8_t> expected(256);
  expected[3] = 0x20;
  expected[0] = 0x01;
  EXPECT_EQ(ProtocolScript().HwLineBitmap, expected);
}

TEST_F(TargetDialogs, CpuSettingsChangeOnlyOnOk) {
  ProtocolScript().CpuSettingValues = {0x08, 0x12, 0x34};
  std::vector<std::string> before, after;
  std::string prompt;
  // Both runs answer the same three dialogs; only the final button differs, so before, after and
  // prompt come from the latest run.
  auto run = [&](bool ok) {
    TDialogSteps steps({On<TfrmCpuConfiguration>([&](TfrmCpuConfiguration& dialog) {
                          before = Rows(dialog.lbSettings);
                          // Double-clicking row 0 opens the choice dialog and row 1 the value
                          // input, in that order, each nested in the configuration step.
                          for (int row : {0, 1}) {
                            dialog.lbSettings->setCurrentRow(row);
                            emit dialog.lbSettings->itemDoubleClicked(dialog.lbSettings->item(row));
                          }
                          after = Rows(dialog.lbSettings);
                          EXPECT_EQ(dialog.lbSettings->currentRow(), 1);
                          (ok ? dialog.cmdOk : dialog.cmdCancel)->click();
                        }),
                        On<TChoiceForm>([](TChoiceForm& choice) {
                          // The third choice is preselected because it matches the current
                          // setting, "Fast"; the second choice, "Mid", is picked.
                          EXPECT_TRUE(choice.Buttons->button(2)->isChecked());
                          choice.Buttons->button(1)->click();
                          choice.OkButton->click();
                        }),
                        On<TInputForm>([&](TInputForm& input) {
                          prompt = input.Prompt->text().toStdString();
                          EXPECT_EQ(input.Input->text(), QStringLiteral("01234h"));
                          input.Input->setText(QStringLiteral("5678h"));
                          input.cmOK->click();
                        })});
    Form->MNU_ConfigureCpu->trigger();
    // The choice and the input dialogs both carry the same title.
    EXPECT_EQ(steps.Titles, (std::vector<std::string>{"Configure CPU", "Modify value", "Modify value"}));
  };
  run(false);
  EXPECT_EQ(before, (std::vector<std::string>{"Fast", "Clock" + std::string(27, '.') + "1234h"}));
  EXPECT_EQ(after, (std::vector<std::string>{"Mid", "Clock" + std::string(27, '.') + "5678h"}));
  EXPECT_EQ(prompt, "Clock");
  // Cancel leaves the target's values as they were, although the list already showed the edits.
  EXPECT_EQ(ProtocolScript().CpuSettingValues, (std::vector<uint8_t>{0x08, 0x12, 0x34}));
  run(true);
  // OK sends both edits: the new choice and 5678h.
  EXPECT_EQ(ProtocolScript().CpuSettingValues, (std::vector<uint8_t>{0x04, 0x56, 0x78}));
}

TEST_F(TargetDialogs, EscAndTheCloseMessageCancelEveryOne) {
  // Each dialog is opened twice, closed once by Esc and once by the close message sent to its
  // handle.
  for (QAction* command : {Form->MNU_ViewReadFrom, Form->MNU_ViewWriteTo, Form->MNU_ConfigureExternals,
                           Form->MNU_ConfigureCpu, Form->MNU_ConfigureMemory->actions().value(0)}) {
    for (bool message : {false, true}) {
      int result = -1;
      TDialogSteps steps({[&](QDialog& dialog) {
        if (message)
          SendMessage(dynamic_cast<TMessageReceiver&>(dialog).Handle(), UM_CLOSEDIALOG, 0, 0);
        else
          QTest::keyClick(&dialog, Qt::Key_Escape);
        // Read inside the step, after the dialog has handled the key or the message.
        result = dialog.result();
      }});
      command->trigger();
      EXPECT_EQ(result, mrCancel) << command->text().toStdString() << message;
    }
  }
}

// Uses the plain fixture, so no target script is prepared; the About box is answered through the
// modal hook.
TEST_F(MainWindowTest, AboutBoxAndDisplayOptions) {
  TDialogSteps steps({On<TfrmAbout>([](TfrmAbout& about) { about.Button1->click(); })});
  Connect();
  Form->TLB_About->trigger();
  EXPECT_EQ(steps.Titles, std::vector<std::string>{"About"});

  // The display options form is not handled through the hook, so trigger returns while the form is
  // still open and it is found as a child.
  Form->MNU_OptionsDisplay->trigger();
  QPointer<TfrmDisplayOptions> options = Form->findChild<TfrmDisplayOptions*>();
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->isVisible());
  EXPECT_GT(options->cbFontName->count(), 0);
  QTest::keyClick(options, Qt::Key_Escape);  // only the Cancel button's result
  EXPECT_TRUE(options->isVisible());
  options->close();
  // The QPointer becomes null only once the form is destroyed, so running the deferred deletes
  // checks that closing it deleted it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(options);
}

}  // namespace
