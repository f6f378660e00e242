/*
 * Finds the file that sits next to an image with the image's stem and a given extension, and reads
 * records first from the image and then from that companion file. Both readers share the loader
 * state. While Phase is 0, ReadImageThenCompanion calls the image reader. When the image reader
 * gives its end record, the loader's file is reopened on the companion and Phase becomes 1, so
 * every later call goes straight to the companion reader.
 */
#include "Companion.h"

#include <algorithm>
#include <filesystem>

#include "AsciiText.h"
#include "ImageRecord.h"
#include "LoaderState.h"

namespace fs = std::filesystem;

// For "scan/a.img" and ".lst", "scan/a.lst" wins if it is a regular file; otherwise a file such as
// "scan/a.LST" is used. If nothing matches, the exact path still comes back, and opening it fails
// later.
std::string CompanionPath(const std::string& imagePath, const std::string& extension) {
  fs::path image(imagePath);
  fs::path folder = image.parent_path();
  std::string stem = image.filename().stem().string();
  fs::path wanted = folder / (stem + extension);
  std::error_code error;
  if (fs::is_regular_file(wanted, error)) return wanted.string();

  // Any other spelling of the extension, the first in name order.
  std::string found;
  std::string prefix = stem + ".";
  // A bare file name has an empty parent, which means the current directory. A listing error ends
  // the search and leaves found empty.
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
  for (fs::directory_iterator end; !error && entries != end; entries.increment(error)) {
    std::string name = entries->path().filename().string();
    // The length check and the "stem." prefix leave only the extension part to differ. For stem
    // "a" and ".lst", "a.LST" passes with 5 characters, while "ab.lst" is rejected.
    if (name.size() != stem.size() + extension.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!EqualNoCase(std::string_view(name).substr(stem.size()), extension)) continue;
    if (!entries->is_regular_file(error)) continue;
    // Keeping the smallest name makes the result independent of the directory's iteration order.
    if (found.empty() || name < found) found = name;
  }
  return found.empty() ? wanted.string() : (folder / found).string();
}

namespace {

// The line and section state is cleared so that the companion is parsed from its start. If the
// open fails, Phase is still 1 and the file stays closed, so later reads return -1.
bool OpenCompanion(const char* extension) {
  TLoaderState& state = State();
  state.Phase = 1;
  state.UpperAddress = 0;
  state.BinaryOffset = 0;
  state.InSection = false;
  state.LinePending = false;
  state.LinePosition = 0;
  state.File.Close();
  state.Lines.Reset();
  return state.File.Open(CompanionPath(state.Path, extension), 0);
}

}  // namespace

int ReadImageThenCompanion(TImageRecord& record, TRecordReader image, const char* extension,
                           TRecordReader companion) {
  TLoaderState& state = State();
  if (!state.File.IsOpen()) return -1;
  if (state.Phase == 0) {
    int result = image(record);
    // Errors and ordinary records pass through unchanged.
    if (result != 0 || record.Type != IR_END) return result;
    // A missing companion ends the read with the image's own end record.
    if (!OpenCompanion(extension)) return 0;
  }
  return companion(record);
}
