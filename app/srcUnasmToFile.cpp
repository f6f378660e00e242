// File > "Unasm to file...": the disassembly listing of an address range of
// program code, written to a text file while the main window is busy.
#include <QFile>

#include <cstdio>
#include <string>

#include "CodeListing.h"
#include "Configuration.h"
#include "FileDialogs.h"
#include "Inputdialogs.h"
#include "KeyState.h"
#include "LongOperation.h"
#include "MainFormMessages.h"
#include "MessageBox.h"
#include "Protocol.h"
#include "RegularFile.h"
#include "Utility.h"
#include "srcMain.h"

namespace {

// Formats the progress line shown while the listing is written; the address is printed as eight
// hex digits, so the 80-byte buffer always holds the whole sentence.
std::string ListingProgress(std::uint32_t address) {
  char text[80];
  std::snprintf(text, sizeof text, "Saving assemble at address [%08X]. Press <H> to quit load", address);
  return text;
}

void UnasmToFile(TfrmMain& main) {
  std::string answer;
  if (!InputQueryDialog("Unassemble to file", "Start, End addresses:", answer, 0, 0)) return;
  std::uint32_t range[2] = {};
  // Two 32-bit values separated by a comma, start first and end second; on a nonzero result
  // ParseArgs has already shown its own message box, so the command just stops.
  if (ParseArgs("D,D", answer.c_str(), range, sizeof range) != 0) return;
  TFileDialogRequest request;
  request.Save = true;
  request.Title = QStringLiteral("Unassemble to file");
  request.DefaultExt = QStringLiteral("asm");
  request.Filter = QStringLiteral("Assembler file (*.asm)|*.asm|Text file (*.txt)|*.txt|All files (*.*)|*.*");
  if (!ExecuteFileDialog(&main, request)) return;
  // encodeName gives the chosen path in the file system's byte encoding.
  std::FILE* out = CreateUserFile(QFile::encodeName(request.FileName).toStdString());
  if (!out) {
    MessageBox("Unable to create file!", "ERROR", MB_OK | MB_ICONSTOP);
    return;
  }

  // Busy starts only once the file exists, so every earlier return leaves the main window as it
  // was.
  SendBeginBusy(ListingProgress(range[0]));
  TLongOperation progress(VkKeyScan('h'), TLongOperation::TDue::Passed);
  progress.ForgetKey();
  const bool listed = TCodeListing::Write(
      out, range[0], range[1],
      [](std::uint32_t address, std::uint8_t count, std::uint8_t* code) {
        // Code bytes are read from area 1, the same area an address gets in ParseAddress when no
        // area is written.
        TheProtocol->ReadMemory(1, address, count, code);
      },
      [&progress](std::uint32_t next) {
        // The writer goes on while this returns true, so a pressed H or a stop at the deadline
        // ends the listing early; the text is built only through the callable.
        return !progress.StopAtDeadline([next] { return ListingProgress(next); });
      });
  // Buffered lines may fail only when fclose writes them out.
  const bool closed = std::fclose(out) == 0;
  // Busy ends before any error box, so the box is not shown over the busy state.
  SendMessage(MainForm(), UM_ENDBUSY);
  if (!listed || !closed) MessageBox("Cannot write file!", "ERROR", MB_OK | MB_ICONSTOP);
}

const bool installed = TfrmMain::AddWindowUnit([](TfrmMain& main) {
  main.SetCommandHandler(TCommand::UnasmToFile, [&main](QAction*) { UnasmToFile(main); });
});

}  // namespace
