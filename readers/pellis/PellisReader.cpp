/*
 * Reads the Pellis object format one tagged record at a time, filling the module, scope, line and
 * type tables and handing results to the caller. Parse loops over records until a handler returns
 * a result; records that only feed tables return nullptr and the loop goes on. A long symbol list
 * goes out in pieces: listLeft keeps the rest between calls, and the next Parse delivers another
 * piece before reading any record. Each result points into state_, so it stays valid only until
 * the next call. A TRecordFault anywhere ends the file with an error text about the failing
 * record.
 */
#include "PellisReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "BadRecordText.h"
#include "PellisSymbol.h"
#include "TypeDefinition.h"

namespace {

// Record tags, named after what the reader does with them; a PASS tag is only
// passed over, by the length or the items its name gives.
enum : uint8_t {
  TAG_MODULE_HEADER_0 = 0,
  TAG_MODULE_HEADER_1 = 1,
  TAG_CODE = 57,
  TAG_PASS_8 = 61,
  TAG_SCOPE_END_PASS_2 = 63,
  TAG_SOURCE_FILE = 70,
  TAG_LINE = 71,
  TAG_SYMBOL_LIST = 72,
  TAG_SCOPE_END = 73,
  TAG_TYPE_DEFINITION = 74,
  TAG_SYMBOL = 76,
  TAG_PASS_3 = 77,
  TAG_PASS_NAME_BLOCK = 78,
  TAG_PASS_2_A = 79,
  TAG_NAMED_SYMBOL_LIST = 80,
  TAG_SEGMENT = 81,
  TAG_PASS_1 = 82,
  TAG_PASS_2_B = 83,
  TAG_PASS_2_NAME = 84,
  TAG_PASS_6 = 165,
  TAG_SYMBOL_WITH_EXTRA = 166,
  TAG_NAMED_SYMBOL_LIST_WITH_EXTRA = 167,
  TAG_PASS_ITEMS_13 = 168,
  TAG_SOURCE_NAME = 185,
  TAG_TARGET_INFO = 189,
  TAG_PASS_ITEMS_8 = 192,
  TAG_END = 255,
};

// Entries of the length table, by which records without a handler are passed over.
constexpr uint16_t LENGTH_UNKNOWN = 0xFFFF;
// In the length table these three values mean the length is read from the file as a byte,
// big-endian 16 bits or big-endian 32 bits; any other value is the length itself.
constexpr uint16_t LENGTH_BYTE = 253;
constexpr uint16_t LENGTH_BE16 = 254;
constexpr uint16_t LENGTH_BE32 = 255;

constexpr uint8_t LINE_KIND_NEW_SCOPE = 14;

// Area attribute of a segment: program code unless the segment byte names a data area.
uint8_t SegmentArea(uint8_t segment) {
  // Example: 0x05 has neither 0x60 bit set and gives 0x81; 0x23 gives 0x03 | 0x40 = 0x43.
  if ((segment & 0x60) == 0) return 0x81;
  return static_cast<uint8_t>((segment & 0x1F) | 0x40);
}

}  // namespace

// With every tag unknown, PassOver faults on a tag until a target info record gives its length.
std::array<uint16_t, 256> TPellisReader::Unknown() {
  std::array<uint16_t, 256> lengths;
  lengths.fill(LENGTH_UNKNOWN);
  return lengths;
}

void TPellisReader::Open(const char* path, TModuleEntry* modules, TScopeEntry* scopes, TLineEntry* lines,
                         uint8_t* types) {
  // Closes any earlier file and clears all state first; a null path leaves the file closed, so
  // Parse reports that it cannot be opened.
  file_.Close();
  state_ = TState{};
  state_.path = path ? path : "";
  tables_.Attach(modules, scopes, lines, types);
  if (path) file_.Open(path);
}

const TReaderResult* TPellisReader::Parse() {
  // After the end record or an error, every further call returns PR_END.
  if (state_.finished) return Result(PR_END, 0);
  if (!file_.IsOpen()) return Error("Cannot open file \"" + state_.path + "\"");
  try {
    // Finishes a symbol list begun in an earlier call before any new record is read.
    if (state_.listLeft > 0) return SymbolPiece();
    for (;;) {
      // Kept so that the error text can describe the failing record from its first byte.
      state_.recordStart = file_.Position();
      if (const TReaderResult* result = Record(file_.Byte())) return result;
    }
  } catch (const TRecordFault&) {
    return Error(BadRecordText(file_, state_.recordStart));
  }
}

const TReaderResult* TPellisReader::Record(uint8_t tag) {
  switch (tag) {
    case TAG_MODULE_HEADER_0:
    case TAG_MODULE_HEADER_1:
      return ModuleHeader();
    case TAG_CODE:
      return Code();
    case TAG_PASS_8:
      file_.Skip(8);
      return nullptr;
    case TAG_SCOPE_END_PASS_2:
      // With no scope open, the next line record opens a new one.
      state_.currentScope.reset();
      file_.Skip(2);
      return nullptr;
    case TAG_SOURCE_FILE:
      SourceFile();
      return nullptr;
    case TAG_LINE:
      Line();
      return nullptr;
    case TAG_SYMBOL_LIST:
      return StartSymbolList(false);
    case TAG_SCOPE_END:
      state_.currentScope.reset();
      return nullptr;
    case TAG_TYPE_DEFINITION:
      TypeDefinition();
      return nullptr;
    case TAG_SYMBOL:
      return OneSymbol(false);
    case TAG_PASS_3:
      file_.Skip(3);
      return nullptr;
    case TAG_PASS_NAME_BLOCK:
      file_.SkipName();
      file_.Skip(file_.Be16());
      return nullptr;
    case TAG_PASS_2_A:
    case TAG_PASS_2_B:
      file_.Skip(2);
      return nullptr;
    case TAG_NAMED_SYMBOL_LIST:
      file_.SkipName();
      file_.Skip(8);
      return StartSymbolList(false);
    case TAG_SEGMENT:
      SetArea();
      return nullptr;
    case TAG_PASS_1:
      file_.Skip(1);
      return nullptr;
    case TAG_PASS_2_NAME:
      file_.Skip(2);
      file_.SkipName();
      return nullptr;
    case TAG_PASS_6:
      file_.Skip(6);
      return nullptr;
    case TAG_SYMBOL_WITH_EXTRA:
      return OneSymbol(true);
    case TAG_NAMED_SYMBOL_LIST_WITH_EXTRA:
      file_.SkipName();
      file_.Skip(8);
      return StartSymbolList(true);
    case TAG_PASS_ITEMS_13:
      SkipItems(7, 2, 13);
      return nullptr;
    case TAG_SOURCE_NAME:
      SourceName();
      return nullptr;
    case TAG_TARGET_INFO:
      return TargetInfo();
    case TAG_PASS_ITEMS_8:
      file_.Skip(4);
      SkipItems(5, 0, 8);
      return nullptr;
    case TAG_END:
      state_.finished = true;
      return Result(PR_END, 0);
    default:
      // Tags without a handler are passed over by the length table, or fault when their length is
      // unknown.
      PassOver(tag);
      return nullptr;
  }
}

const TReaderResult* TPellisReader::ModuleHeader() {
  file_.Skip(1);
  uint8_t flag = file_.Byte();
  uint8_t format = file_.Byte();
  file_.Skip(3);
  // Sized to the entry's field, so the name is cut to fit and always NUL-terminated.
  char name[sizeof(TModuleEntry::ModuleName)] = {};
  file_.Name(name, sizeof name);
  // The module number must stay clear of the scope table's end marker.
  if (state_.moduleCounter == std::numeric_limits<int16_t>::max()) throw TRecordFault{};

  TModuleEntry& entry = tables_.AppendModule();
  entry = TModuleEntry{};
  std::memcpy(entry.ModuleName, name, sizeof name);
  // The counter then equals the newest module's number, which Line gives each new scope.
  entry.ModuleNumber = static_cast<int16_t>(state_.moduleCounter + 1);
  ++state_.moduleCounter;
  // Line records carry their own kind only when the format's high nibble is 1, e.g. 0x13.
  state_.lineKinds = (format & 0xF0) == 0x10;
  state_.data[0] = flag;
  return Result(PR_MODULEFLAG, flag);
}

const TReaderResult* TPellisReader::Code() {
  // The count is one byte, so a block holds at most 255 bytes; the address moves on so that the
  // next code and line records follow the block.
  uint8_t count = file_.Byte();
  file_.Read(state_.data.data(), count);
  state_.code = TCodeBlock{0, state_.area, state_.address, count, state_.data.data()};
  state_.address += count;
  return Pointer(PR_CODE, &state_.code);
}

const TReaderResult* TPellisReader::TargetInfo() {
  // The result buffer holds 1 and the next three bytes; each entry pair then sets the skip length
  // PassOver uses for that tag.
  state_.data[0] = 1;
  file_.Read(&state_.data[1], 3);
  uint8_t entries = file_.Byte();
  for (uint8_t i = 0; i < entries; ++i) {
    uint8_t tag = file_.Byte();
    state_.lengths[tag] = file_.Byte();
  }
  return Pointer(PR_TARGETINFO, state_.data.data());
}

void TPellisReader::SourceFile() {
  uint16_t blocks = file_.Be16();
  char name[sizeof(TModuleEntry::SourceFile)] = {};
  file_.Name(name, sizeof name);
  // The source blocks are skipped by their 16-bit lengths; only their count is kept.
  for (uint16_t i = 0; i < blocks; ++i) file_.Skip(file_.Be16());

  // Before any module header there is no entry to describe.
  TModuleEntry* entry = tables_.LastModule();
  if (!entry) return;
  // Lines appended after this belong to this module.
  entry->FirstLinePtr = tables_.LineCount();
  entry->SourceBlockCount = blocks;
  std::memcpy(entry->SourceFile, name, sizeof name);
  entry->Reserved177 = 0;
  entry->Reserved169 = 0;
}

void TPellisReader::SourceName() {
  file_.Skip(2);
  uint16_t length = file_.Be16();
  TModuleEntry* entry = tables_.LastModule();
  // Fills the name only if no source file record set one; a longer name is cut to the field and
  // its rest skipped.
  if (entry && entry->SourceFile[0] == '\0') {
    std::size_t kept = std::min<std::size_t>(length, sizeof entry->SourceFile - 1);
    char name[sizeof(TModuleEntry::SourceFile)] = {};
    file_.Read(reinterpret_cast<uint8_t*>(name), kept);
    file_.Skip(length - kept);
    std::memcpy(entry->SourceFile, name, sizeof name);
  } else {
    file_.Skip(length);
  }
  file_.Skip(6);
}

void TPellisReader::Line() {
  uint16_t line = file_.Be16();
  file_.Skip(6);
  uint8_t kind = file_.Byte();
  if (!state_.lineKinds) kind = LINE_KIND_NONE;
  // Lines before any module header would give a scope the number that ends the scope table.
  if (state_.moduleCounter < 0) return;

  // A scope opens on a new-scope kind, or when none is open, e.g. after a scope end record.
  bool newScope = kind == LINE_KIND_NEW_SCOPE || !state_.currentScope;
  // Both checks come before any append, so a fault leaves scope and line tables unchanged.
  if ((newScope && tables_.ScopeTableFull()) || tables_.LineTableFull()) throw TRecordFault{};
  if (newScope) {
    TScopeEntry scope{};
    scope.ModuleNumber = state_.moduleCounter;
    scope.StartAddress = state_.address;
    scope.FirstLine = line;
    scope.FirstLineEntry = tables_.LineCount();
    state_.currentScope = tables_.AppendScope(scope);
  }
  TScopeEntry& scope = tables_.Scope(*state_.currentScope);
  // Each line stretches the open scope to the current address and line.
  scope.EndAddress = state_.address;
  scope.LastLine = line;
  tables_.AppendLine(TLineEntry{state_.area, state_.address, line, kind});
}

void TPellisReader::TypeDefinition() {
  std::vector<uint8_t> record = ReadTypeDefinition(file_);
  tables_.AppendType(record);
}

void TPellisReader::SetArea() {
  // Later code blocks and line entries use this area and address.
  state_.area = SegmentArea(file_.Byte());
  state_.address = file_.Be32();
}

const TReaderResult* TPellisReader::OneSymbol(bool extra) {
  TSymbolSlot& slot = state_.slots[0];
  ReadSymbol(file_, slot, extra);
  file_.SkipName();
  if (state_.currentScope) {
    // ScopeLow holds the open scope's index plus one; with no scope open the pair is 0 and -1.
    slot.ScopeLow = *state_.currentScope + 1;
    slot.ScopeHigh = 0;
  } else {
    slot.ScopeLow = 0;
    slot.ScopeHigh = -1;
  }
  // An empty name in the second slot ends a list holding one symbol.
  state_.slots[1].Name[0] = '\0';
  return Pointer(PR_SYMBOLS, state_.slots.data());
}

const TReaderResult* TPellisReader::StartSymbolList(bool extra) {
  state_.listLeft = file_.Be16();
  state_.listExtra = extra;
  // Every piece of this list takes the scope open now.
  state_.listScopeLow = state_.currentScope ? *state_.currentScope + 1 : 0;
  return SymbolPiece();
}

const TReaderResult* TPellisReader::SymbolPiece() {
  // One slot stays free for the terminating empty name, so each call hands out at most SLOT_COUNT
  // - 1 symbols.
  uint32_t count = std::min<uint32_t>(state_.listLeft, SLOT_COUNT - 1);
  for (uint32_t i = 0; i < count; ++i) {
    TSymbolSlot& slot = state_.slots[i];
    ReadSymbol(file_, slot, state_.listExtra);
    slot.ScopeLow = state_.listScopeLow;
    slot.ScopeHigh = 0;
    --state_.listLeft;
  }
  state_.slots[count].Name[0] = '\0';
  return Pointer(PR_SYMBOLS, state_.slots.data());
}

void TPellisReader::PassOver(uint8_t tag) {
  // A length given by a target info record may name a fixed size or one of the three
  // read-from-file forms.
  switch (uint16_t length = state_.lengths[tag]) {
    case LENGTH_UNKNOWN:
      throw TRecordFault{};
    case LENGTH_BYTE:
      file_.Skip(file_.Byte());
      break;
    case LENGTH_BE16:
      file_.Skip(file_.Be16());
      break;
    case LENGTH_BE32:
      file_.Skip(file_.Be32());
      break;
    default:
      file_.Skip(length);
      break;
  }
}

// Each item is head bytes, a name, tail bytes, then a 16-bit count of elements of elementSize
// bytes; the product is taken in 64 bits, so 65535 × 13 cannot wrap.
void TPellisReader::SkipItems(uint32_t head, uint32_t tail, uint32_t elementSize) {
  uint16_t items = file_.Be16();
  for (uint16_t i = 0; i < items; ++i) {
    file_.Skip(head);
    file_.SkipName();
    file_.Skip(tail);
    file_.Skip(uint64_t{file_.Be16()} * elementSize);
  }
}

const TReaderResult* TPellisReader::Result(uint8_t kind, uint64_t payload) {
  state_.result = TReaderResult{kind, payload};
  return &state_.result;
}

const TReaderResult* TPellisReader::Pointer(uint8_t kind, const void* payload) {
  return Result(kind, reinterpret_cast<uintptr_t>(payload));
}

const TReaderResult* TPellisReader::Error(std::string text) {
  // Marks the file finished, so later calls return PR_END; the returned pointer points at text
  // held in state_.
  state_.finished = true;
  state_.errorText = std::move(text);
  return Pointer(PR_ERROR, state_.errorText.c_str());
}
