/*
 * Runs the bound Pellis reader over object files and keeps copies of what it returns. Each table
 * is zero-filled with GUARD bytes of GUARD_BYTE behind it, so GuardsIntact can tell whether the
 * reader wrote past the size it was given. Run resets the tables, opens the file with pointers
 * into them, and calls Parse until PR_END, PR_ERROR or maxCalls. It copies each result out before
 * the next call. Files made by TIarObjectWriter are saved through Save into a per-process
 * temporary folder, which the destructor removes.
 */
#include "PellisHarness.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace {

// The table gets size zero bytes for the reader, followed by the guard.
void Fill(std::vector<uint8_t>& table, std::size_t size) {
  table.assign(size + TPellisHarness::GUARD, 0);
  std::memset(table.data() + size, TPellisHarness::GUARD_BYTE, TPellisHarness::GUARD);
}

// Only the last GUARD bytes are checked, so the table must come from Fill.
bool GuardIntact(const std::vector<uint8_t>& table) {
  for (std::size_t i = table.size() - TPellisHarness::GUARD; i < table.size(); ++i)
    if (table[i] != TPellisHarness::GUARD_BYTE) return false;
  return true;
}

// Copies what the payload points at, because Parse reuses its buffers on the next call. Symbols
// are taken slot by slot up to the first slot with an empty name, and that slot is not kept.
// Target info is four bytes. Other kinds keep only Kind.
TParsed Copy(const TReaderResult& result) {
  TParsed parsed;
  parsed.Kind = result.Kind;
  switch (result.Kind) {
    case PR_MODULEFLAG:
      parsed.Value = result.Payload;
      break;
    case PR_CODE: {
      const auto* block = reinterpret_cast<const TCodeBlock*>(result.Payload);
      parsed.Code = *block;
      parsed.CodeBytes.assign(block->Data, block->Data + block->Count);
      break;
    }
    case PR_SYMBOLS:
      for (const auto* slot = reinterpret_cast<const TSymbolSlot*>(result.Payload); slot->Name[0] != '\0'; ++slot)
        parsed.Symbols.push_back(*slot);
      break;
    case PR_TARGETINFO:
      std::memcpy(parsed.Target.data(), reinterpret_cast<const void*>(result.Payload), 4);
      break;
    case PR_ERROR:
      parsed.Text = reinterpret_cast<const char*>(result.Payload);
      break;
    default:
      break;
  }
  return parsed;
}

}  // namespace

TPellisHarness::TPellisHarness() {
  // bound_ holds only when Bind reports Bound; Loaded also needs Version to be set.
  bound_ = Bind(PELLIS_FILE) == TBindResult::Bound;
  // The process id in the folder name keeps two test processes running at once apart.
  folder_ = (std::filesystem::temp_directory_path() / ("pellis-test-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder_);
  ResetTables();
}

TPellisHarness::~TPellisHarness() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

bool TPellisHarness::Loaded() const {
  return bound_ && Version;
}

void TPellisHarness::ResetTables() {
  Fill(modules_, MODULE_TABLE_SIZE);
  Fill(scopes_, SCOPE_TABLE_SIZE);
  Fill(lines_, LINE_TABLE_SIZE);
  Fill(types_, TYPE_BUFFER_SIZE);
  // The scope table starts with the end marker and the first line entry with LINE_KIND_NONE, so a
  // file that fills neither still reads as empty.
  int16_t end = SCOPE_END_MODULE;
  std::memcpy(scopes_.data(), &end, sizeof end);
  lines_[offsetof(TLineEntry, LineKind)] = LINE_KIND_NONE;
}

std::vector<TParsed> TPellisHarness::Run(const std::string& path, std::size_t maxCalls) {
  ResetTables();
  Open(path.c_str(), 0, reinterpret_cast<TModuleEntry*>(modules_.data()),
       reinterpret_cast<TScopeEntry*>(scopes_.data()), reinterpret_cast<TLineEntry*>(lines_.data()), types_.data());
  std::vector<TParsed> results;
  for (std::size_t i = 0; i < maxCalls; ++i) {
    results.push_back(Copy(*Parse()));
    // The PR_END or PR_ERROR result itself is kept as the last element.
    if (results.back().Kind == PR_END || results.back().Kind == PR_ERROR) break;
  }
  Close();
  return results;
}

std::vector<TParsed> TPellisHarness::Run(const TIarObjectWriter& file, std::size_t maxCalls) {
  return Run(Save(file), maxCalls);
}

std::string TPellisHarness::Save(const TIarObjectWriter& file) {
  // saved_ numbers the files object0.d01, object1.d01 and so on, so no saved file overwrites
  // another.
  std::string path = folder_ + "/object" + std::to_string(saved_++) + ".d01";
  file.Save(path);
  return path;
}

const TModuleEntry& TPellisHarness::Module(std::size_t index) const {
  return reinterpret_cast<const TModuleEntry*>(modules_.data())[index];
}

const TScopeEntry& TPellisHarness::Scope(std::size_t index) const {
  return reinterpret_cast<const TScopeEntry*>(scopes_.data())[index];
}

const TLineEntry& TPellisHarness::Line(std::size_t index) const {
  return reinterpret_cast<const TLineEntry*>(lines_.data())[index];
}

bool TPellisHarness::GuardsIntact() const {
  return GuardIntact(modules_) && GuardIntact(scopes_) && GuardIntact(lines_) && GuardIntact(types_);
}
