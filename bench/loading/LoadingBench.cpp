// Loading a 1 MB Intel HEX image through File > Open of the main window, as a
// user does, with the open dialog answered through its hook.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAction>

#include <filesystem>
#include <memory>
#include <string>

#include "Configuration.h"
#include "FileDialogs.h"
#include "IntelHexImage.h"
#include "MessageBox.h"
#include "Symbols.h"
#include "WindowBenchmark.h"

namespace {

// The filter index of the Intel HEX entry that the file dialog hook sets.
constexpr int INTEL = 2;

void OpenIntelHex1MB(benchmark::State& state) {
  // The process id in the name keeps runs started side by side from sharing one file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("loading-bench-" + std::to_string(getpid()) + ".hex")).string();
  WriteIntelHexImage(path, true);
  TConfiguration holder;
  const std::unique_ptr<TfrmMain> form = ConnectedMainWindow();
  int failures = 0;
  {
    // Every message box is counted as a failure and answered with OK, so a failing load never
    // waits for a click.
    const TMessageBoxHook::TGuard boxes(MessageBoxHook(), [&](const char*, const char*, unsigned) {
      ++failures;
      return IDOK;
    });
    // Every file dialog is answered as accepted, with the image's path and the Intel filter, as a
    // user would choose them.
    const TFileDialogHook::TGuard files(FileDialogHook(), [&](TFileDialogRequest& request) {
      request.FilterIndex = INTEL;
      request.FileName = QString::fromStdString(path);
      return true;
    });
    // Each iteration is one whole File > Open, dialog, load and all.
    for (auto _ : state) form->MNU_FileOpen->trigger();
  }
  std::filesystem::remove(path);
  // The run counts only if no box appeared, the window is still connected and the menu item is
  // enabled again after the last load.
  if (failures != 0 || !form->Connected() || !form->MNU_FileOpen->isEnabled()) state.SkipWithError("the load did not run cleanly");
  state.counters["symbols"] = TheSymbols->Count();
  // The image holds 0x100000 bytes, so each iteration counts as that many.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 0x100000);
}
BENCHMARK(OpenIntelHex1MB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
