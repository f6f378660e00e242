/*
 * Reads an IEEE-695 object file one record at a time and hands the caller one result per Parse
 * call: a block of code, a value, an array of symbol slots, an end or an error. ReadRecord
 * dispatches on the first byte. Block-begin records push their type, and the last type begun
 * decides how the following name and attribute records are read. Modules, scopes and source lines
 * go into the host tables as their records arrive, and lineScopeSearch_ walks the scope table
 * forward. Open must run before Parse, and the first TRecordFault ends parsing with a dump of the
 * failing record.
 */
#include "MardynReader.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "BadRecordText.h"

namespace {

// Record codes of the first byte, and the second bytes that the reader knows.
enum : uint8_t {
  // The last row holds second bytes, read only by ReadAssignment and ReadAttributeRecord; kASN and
  // kATN share 0xCE.
  kMB = 0xE0, kME = 0xE1, kAS = 0xE2, kSB = 0xE5, kNI = 0xE8, kNX = 0xE9, kAD = 0xEC,
  kLD = 0xED, kNN = 0xF0, kAT = 0xF1, kRE = 0xF7, kBB = 0xF8, kBE = 0xF9,
  kASG = 0xC7, kASN = 0xCE, kASP = 0xD0, kASW = 0xD7, kATI = 0xC9, kATN = 0xCE,
};
// Two-byte words as Be16 reads them, with the record byte in the high half; kWordATN is 0xF1
// followed by 0xCE.
enum : uint16_t { kWordATI = 0xF1C9, kWordATN = 0xF1CE, kWordASI = 0xE2C9, kWordASN = 0xE2CE };

// Attribute numbers of an ATN record, named after the variable or the values
// that follow them.
enum : uint32_t {
  kAttrAutomatic = 1,
  kAttrRegister = 2,
  kAttrValue = 3,
  kAttrNothing = 4,
  kAttrExternal = 5,
  kAttrLineNumber = 7,
  kAttrStatic = 8,
  kAttrRegisterAndNumber = 10,
  kAttrNumbersAndValue = 12,
  kAttrNumberAndName = 16,
  kAttrValues = 19,
  kAttrItems = 62,
  kAttrZero = 63,
  kAttrBlockItems = 64,
  kAttrName = 65,
};
// Attribute numbers of the environment part, named after what follows them.
enum : uint32_t {
  kEnvSixNumbers = 50,
  kEnvName = 51,
  kEnvNumber = 52,
  kEnvOtherNumber = 53,
  kEnvToolNumber = 54,
  kEnvOtherName = 55,
};

// Nested ATN items could otherwise recurse as deep as the file is long.
constexpr int kMaxAttributeNesting = 16;
// Ceiling on repeat times size in ReadRepeatedCode, checked before anything is copied into data_.
constexpr uint32_t kMaxRepeatedBytes = 65280;
// ExitProcName gives "exit" only for this tool number from the environment part, and "_exit"
// otherwise.
constexpr int32_t kToolWithPlainExit = 117;
// Depth from which PushBlock writes a warning to stdout before it pushes.
constexpr int kBlockStackWarning = 10;

// An unknown or empty name gives -1, which FrameRegister treats like any code without a frame
// register.
int ProcessorCode(std::string_view name) {
  if (name == "8051") return 0;
  if (name == "80C552") return 1;
  for (std::string_view m68k : {"68000", "68008", "68010", "68012", "68020", "68030", "68040"})
    if (name == m68k) return 2;
  if (name == "64180") return 3;
  if (name == "Z80") return 4;
  if (name == "68HC05") return 5;
  return -1;
}

// The register that holds the frame of automatic variables (area, base), by processor code.
std::pair<int16_t, int32_t> FrameRegister(int processor) {
  // Processors 2, 4 and 5 address automatic variables from a register, so FrameArea is
  // FRAME_AREA_REGISTER and FrameBase is that register's code. Every other code, -1 included,
  // gives area 0 and base 0.
  if (processor == 2) return {FRAME_AREA_REGISTER, 14};
  if (processor == 4) return {FRAME_AREA_REGISTER, 11};
  if (processor == 5) return {FRAME_AREA_REGISTER, 6};
  return {0, 0};
}

constexpr std::array<uint8_t, 38> kRegisterMap = {0,  1,  2,  3,  4,  5, 6, 0, 7, 8, 13, 14, 15, 16, 17, 18, 0, 19, 20,
                                                  10, 11, 12, 27, 28, 0, 0, 0, 0, 25, 0, 0, 0, 21, 22, 23, 24, 0, 12};

// The entry for r is added to REGISTER_CODE_DEBUG, so r 10 gives 0x100 + 13 = 0x10D; an r of 38 or
// more gives 0.
uint32_t MapRegister(uint32_t r) { return r < kRegisterMap.size() ? REGISTER_CODE_DEBUG + kRegisterMap[r] : 0; }

}  // namespace

TMardynReader::~TMardynReader() { Close(); }

// Puts every piece of per-file state back to its start value, so a second Open behaves like the
// first one on a new reader.
void TMardynReader::Reset() {
  path_.clear();
  finished_ = false;
  types_.Reset();
  processorCode_ = -1;
  toolNumber_ = -1;
  loadAddress_ = 0;
  blockType_ = 0;
  blockStack_.fill(0);
  blockDepth_ = 0;
  moduleCounter_ = -1;
  currentScope_ = -1;
  lineScopeSearch_ = -1;
  lineAddress_ = 0;
  value_ = 0;
  name_.fill(0);
  nameLength_ = 0;
  slots_ = {};
  code_ = {};
  errorText_.clear();
  result_ = {};
}

// The tables are attached even when the file fails to open; Parse reports that failure on its
// first call.
void TMardynReader::Open(const char* path, TModuleEntry* modules, TScopeEntry* scopes, TLineEntry* lines,
                         uint8_t* types) {
  Close();
  Reset();
  path_ = path ? path : "";
  input_.Open(path);
  tables_.Attach(modules, scopes, lines, types);
}

int TMardynReader::Close() { return input_.Close(); }

const char* TMardynReader::ExitProcName() const { return toolNumber_ == kToolWithPlainExit ? "exit" : "_exit"; }

const TReaderResult* TMardynReader::Deliver(TReaderResultKind kind, uint64_t payload) {
  result_.Kind = kind;
  result_.Payload = payload;
  return &result_;
}

const TReaderResult* TMardynReader::Parse() {
  // After an end or an error, every later call gives PR_END.
  if (finished_) return Deliver(PR_END, 0);
  if (!input_.IsOpen()) {
    finished_ = true;
    errorText_ = "Cannot open file \"" + path_ + "\"";
    // The payload is the address of errorText_'s characters, and it stays valid until errorText_
    // is next changed.
    return Deliver(PR_ERROR, reinterpret_cast<uintptr_t>(errorText_.c_str()));
  }
  for (;;) {
    // The start is kept so that the dump shows the bytes of the record that failed, not the place
    // where reading stopped.
    long start = input_.Position();
    TResult kind;
    try {
      kind = ReadRecord(start);
    } catch (const TRecordFault&) {
      finished_ = true;
      errorText_ = BadRecordText(input_, start);
      return Deliver(PR_ERROR, reinterpret_cast<uintptr_t>(errorText_.c_str()));
    }
    // Records that deliver nothing are passed over, so one call reads as many records as it takes
    // to reach a result.
    if (!kind) continue;
    switch (*kind) {
      case PR_END:
        finished_ = true;
        return Deliver(PR_END, 0);
      case PR_CODE:
        return Deliver(PR_CODE, reinterpret_cast<uintptr_t>(&code_));
      case PR_VALUE:
        return Deliver(PR_VALUE, value_);
      default:
        // Any other kind passes the slot array; the code that fills slot 0 also empties slot 1's
        // name to end the array.
        return Deliver(*kind, reinterpret_cast<uintptr_t>(slots_.data()));
    }
  }
}

void TMardynReader::ExpectWord(uint16_t word) {
  if (input_.Be16() != word) throw TRecordFault{};
}

TMardynReader::TResult TMardynReader::ReadRecord(long start) {
  switch (input_.Byte()) {
    case kMB:
      // MB: the processor name sets processorCode_, and the name after it is skipped.
      nameLength_ = input_.ReadName(name_.data(), name_.size());
      processorCode_ = ProcessorCode(std::string_view(name_.data(), nameLength_));
      input_.SkipName();
      return {};
    case kME:
      return PR_END;
    case kAS:
      return ReadAssignment();
    case kSB:
      input_.ReadNumber();
      return {};
    case kNI:
      return ReadPublicName();
    case kNX:
      input_.ReadNumber();
      input_.SkipName();
      return {};
    case kAD:
      input_.SkipNumbers(2);
      // At most one trailing byte of 0xCC or 0xCD is taken; any other byte is left to begin the
      // next record.
      if (uint8_t next = input_.PeekByte(); next == 0xCC || next == 0xCD) input_.Byte();
      return {};
    case kLD:
      return ReadCode();
    case kNN:
      return ReadVariableName();
    case kAT:
      return ReadAttributeRecord();
    case kRE:
      return ReadRepeatedCode();
    case kBB:
      ReadBlockBegin(start);
      return {};
    case kBE:
      ReadBlockEnd();
      return {};
    default:
      throw TRecordFault{};
  }
}

TMardynReader::TResult TMardynReader::ReadAssignment() {
  switch (input_.Byte()) {
    case kASG:
      input_.Byte();
      input_.ReadNumber();
      input_.Byte();
      return {};
    case kASN:
      input_.ReadExpression();
      return {};
    case kASP:
      input_.ReadNumber();
      // The second number becomes the address at which the next block of code is delivered.
      loadAddress_ = input_.ReadNumber();
      return {};
    case kASW: {
      uint8_t part = input_.Byte();
      long offset = input_.ReadNumber();
      if (part == 1) {
        // The environment part is read out of line, then reading resumes right after this ASW
        // record.
        long back = input_.Position();
        ReadEnvironmentPart(offset);
        input_.SeekTo(back);
      } else if (part == 3) {
        // Only forward: an offset back into what was read would read it again for ever.
        if (offset < input_.Position()) throw TRecordFault{};
        input_.SeekTo(offset);
      } else if (part > 7) {
        throw TRecordFault{};
      }
      return {};
    }
    default:
      throw TRecordFault{};
  }
}

void TMardynReader::ReadEnvironmentPart(long offset) {
  input_.SeekTo(offset);
  // Anything other than an NN record there leaves the tool number as it was, -1 after Reset.
  if (input_.Byte() != kNN) return;
  input_.ReadNumber();
  input_.SkipName();
  bool toolRead = false;
  // Each ATN carries two numbers, an attribute number and that attribute's values. The loop stops
  // at the tool number or at the first other word, whose two bytes are read harmlessly because the
  // caller seeks back.
  while (!toolRead && input_.Be16() == kWordATN) {
    input_.SkipNumbers(2);
    switch (input_.ReadNumber()) {
      case kEnvSixNumbers: input_.SkipNumbers(6); break;
      case kEnvName:
      case kEnvOtherName: input_.SkipName(); break;
      case kEnvNumber:
      case kEnvOtherNumber: input_.ReadNumber(); break;
      case kEnvToolNumber:
        toolNumber_ = static_cast<int32_t>(input_.ReadNumber());
        toolRead = true;
        break;
      default: break;
    }
  }
}

// These defaults describe a plain global address symbol, with ScopeLow 0 and ScopeHigh -1 marking
// it global.
void TMardynReader::PrepareSymbol() {
  TSymbolSlot& slot = slots_[0];
  slot.Kind = 0;
  slot.FrameArea = 0;
  slot.FrameBase = 0;
  slot.ScopeLow = 0;
  slot.ScopeHigh = -1;
}

TMardynReader::TResult TMardynReader::ReadPublicName() {
  TSymbolSlot& slot = slots_[0];
  PrepareSymbol();
  input_.ReadNumber();
  // The name is cut to 255 characters so that its NUL fits the 256-byte field.
  slot.NameLength = static_cast<uint8_t>(input_.ReadName(slot.Name, sizeof slot.Name));
  ExpectWord(kWordATI);
  input_.ReadNumber();
  bool deliver = false;
  // Attributes 0 and 15 deliver a global symbol in area 1. The other listed attributes are read
  // and dropped, and any other attribute ends the load.
  switch (input_.ReadNumber()) {
    case 0:
    case 15:
      slot.Attributes = 1;
      deliver = true;
      break;
    case 3: case 5: case 7: case 10: case 11: case 12:
      break;
    default:
      throw TRecordFault{};
  }
  input_.ReadNumber();
  // A first byte below 0x90 starts an optional number; the ASI word begins with 0xE2 and so is
  // never taken for one.
  if (input_.PeekByte() < 0x90) input_.ReadNumber();
  ExpectWord(kWordASI);
  input_.ReadNumber();
  slot.Value = input_.ReadNumber();
  slot.TypeIndex = 14;
  slots_[1].Name[0] = '\0';
  return deliver ? TResult(PR_SYMBOLS) : TResult();
}

TMardynReader::TResult TMardynReader::ReadVariableName() {
  input_.ReadNumber();
  nameLength_ = input_.ReadName(name_.data(), name_.size());
  // blockType_ holds the type of the last block begun. In type blocks 1 and 2 the name opens a
  // type definition, in 0 and 5 it is only kept in name_, and anywhere else an ATN with the
  // variable's attributes must follow.
  switch (blockType_) {
    case 0:
    case 5:
      return {};
    case 1:
    case 2:
      types_.ReadDefinition(input_, tables_);
      return {};
    default:
      ExpectWord(kWordATN);
      return ReadAttribute(0);
  }
}

TMardynReader::TResult TMardynReader::ReadAttributeRecord() {
  switch (input_.Byte()) {
    case kATI: {
      input_.ReadNumber();
      uint32_t d = input_.ReadNumber();
      input_.ReadNumber();
      // A nonzero second number brings one more number before the ASI word.
      if (d != 0) input_.ReadNumber();
      ExpectWord(kWordASI);
      input_.ReadExpression();
      return {};
    }
    case kATN:
      return ReadAttribute(0);
    default:
      // AT records with any other second byte are taken to have no body.
      return {};
  }
}

TMardynReader::TResult TMardynReader::Value(uint32_t value) {
  value_ = value;
  return PR_VALUE;
}

// Reads one ATN body for the name that NN read last: a type index mapped through types_, an
// attribute number, then that attribute's own values. Items that nest further ATNs recurse with
// depth + 1, up to kMaxAttributeNesting.
TMardynReader::TResult TMardynReader::ReadAttribute(int depth) {
  if (depth >= kMaxAttributeNesting) throw TRecordFault{};
  input_.ReadNumber();
  int16_t type = static_cast<int16_t>(types_.Map(input_.ReadNumber()));
  uint32_t attribute = input_.ReadNumber();

  TSymbolSlot& slot = slots_[0];
  auto named = [&] {
    // The NUL is copied too, so name_ must be terminated right after nameLength_ characters, as
    // ReadName leaves it.
    std::memcpy(slot.Name, name_.data(), nameLength_ + 1);
    slot.NameLength = static_cast<uint8_t>(nameLength_);
    slot.TypeIndex = type;
    slots_[1].Name[0] = '\0';
  };
  auto scoped = [&] {
    // A delivered local carries 1 + the scope index: currentScope_ 0 gives ScopeLow 1, and with no
    // scope yet (-1) ScopeLow is 0.
    slot.ScopeLow = static_cast<uint32_t>(currentScope_ + 1);
    slot.ScopeHigh = 0;
  };
  auto skipNameIfPresent = [&] {
    // A name is present when the next byte is a short length below 0x80 or one of the two
    // long-length prefixes.
    if (uint8_t next = input_.PeekByte(); next < 0x80 || next == 0xDE || next == 0xDF) input_.SkipName();
  };
  auto registerVariable = [&] {
    named();
    slot.Kind = SYMBOL_KIND_REGISTER;
    slot.Attributes = 0;
    slot.Value = MapRegister(input_.ReadNumber());
    scoped();
  };

  switch (attribute) {
    case kAttrAutomatic: {
      named();
      slot.Kind = SYMBOL_KIND_FRAME_LOCAL;
      slot.Attributes = 2;
      slot.Value = input_.ReadNumber();
      // Value is the offset within the frame, and the frame's area and base depend on the
      // processor named by MB.
      auto [area, base] = FrameRegister(processorCode_);
      slot.FrameArea = area;
      slot.FrameBase = base;
      scoped();
      return PR_SYMBOLS;
    }
    case kAttrRegister:
      registerVariable();
      return PR_SYMBOLS;
    case kAttrValue:
      ExpectWord(kWordASN);
      return Value(input_.ReadExpression());
    case kAttrNothing:
      return {};
    case kAttrExternal:
      named();
      // PrepareSymbol runs after named, so the name and type stay while the kind, frame and scope
      // return to those of a global symbol.
      PrepareSymbol();
      slot.Attributes = 0;
      slot.Value = 0;
      return PR_EXTERN;
    case kAttrLineNumber:
      ReadLineNumber();
      return {};
    case kAttrStatic: {
      ExpectWord(kWordASN);
      uint32_t value = input_.ReadExpression();
      named();
      // A static variable is delivered as a global address symbol, even when it is declared inside
      // a function.
      slot.Kind = 0;
      slot.Attributes = 2;
      slot.Value = value;
      slot.ScopeLow = 0;
      slot.ScopeHigh = -1;
      return PR_SYMBOLS;
    }
    case kAttrRegisterAndNumber:
      registerVariable();
      if (input_.PeekByte() < 0x90) input_.ReadNumber();
      return PR_SYMBOLS;
    case kAttrNumbersAndValue:
      input_.SkipNumbers(5);
      ExpectWord(kWordASN);
      return Value(input_.ReadExpression());
    case kAttrNumberAndName:
      input_.ReadNumber();
      if (input_.PeekByte() < 0x89) {
        input_.Byte();
        if (input_.PeekByte() == 0x80)
          input_.Byte();
        else
          input_.ReadNumber();
        skipNameIfPresent();
      }
      return {};
    case kAttrValues: {
      uint32_t count = input_.ReadNumber();
      if (input_.PeekByte() < 0x90) input_.ReadNumber();
      TResult result;
      // Each value overwrites value_, so only the last of count values is delivered; with a count
      // of 0 nothing is.
      for (uint32_t i = 0; i < count; ++i) {
        ExpectWord(kWordASN);
        result = Value(input_.ReadExpression());
      }
      return result;
    }
    case kAttrItems: {
      input_.ReadNumber();
      uint32_t count = input_.ReadNumber();
      skipNameIfPresent();
      TResult result;
      for (uint32_t i = 0; i < count; ++i) {
        // Each item's result replaces the one before, empty or not, so the result is that of the
        // last item; a nested symbol can be lost to a later value.
        uint16_t word = input_.Be16();
        if (word == kWordASN)
          result = Value(input_.ReadExpression());
        else if (word == kWordATN)
          result = ReadAttribute(depth + 1);
        else
          throw TRecordFault{};
      }
      return result;
    }
    case kAttrZero:
      input_.ReadNumber();
      if (input_.ReadNumber() != 0) throw TRecordFault{};
      return {};
    case kAttrBlockItems:
      // Inside a module block the items are read and dropped; elsewhere they are values, and the
      // last one is delivered.
      if (blockType_ == 3) {
        if (input_.Byte() != '2') throw TRecordFault{};
        uint32_t count = input_.ReadNumber();
        skipNameIfPresent();
        for (uint32_t i = 0; i < count; ++i) {
          uint16_t word = input_.Be16();
          if (word == kWordASN) {
            input_.SkipNumbers(2);
          } else if (word == kWordATN) {
            input_.ReadNumber();
            ExpectWord(0x0041);
            input_.SkipName();
          } else {
            throw TRecordFault{};
          }
        }
        return {};
      } else {
        input_.ReadNumber();
        uint32_t count = input_.ReadNumber();
        input_.SkipName();
        TResult result;
        for (uint32_t i = 0; i < count; ++i) {
          ExpectWord(kWordASN);
          result = Value(input_.ReadExpression());
        }
        return result;
      }
    case kAttrName:
      input_.SkipName();
      return {};
    default:
      throw TRecordFault{};
  }
}

void TMardynReader::ReadLineNumber() {
  uint32_t line = input_.ReadNumber();
  input_.ReadNumber();
  ExpectWord(kWordASN);
  input_.ReadNumber();
  lineAddress_ = input_.ReadNumber();

  // A line before any function has no scope to belong to.
  if (tables_.ScopeCount() == 0) return;
  // The search resumes at the scope the previous line found and only moves forward while the next
  // scope starts at or below the address, stopping at the end marker. With scopes at 0x100 and
  // 0x200, an address of 0x250 moves it to scope 1.
  int at = lineScopeSearch_ < 0 ? 0 : lineScopeSearch_;
  while (at + 1 < tables_.ScopeCount() && tables_.Scope(at + 1).ModuleNumber != SCOPE_END_MODULE &&
         tables_.Scope(at + 1).StartAddress <= lineAddress_)
    ++at;
  lineScopeSearch_ = at;
  TScopeEntry& scope = tables_.Scope(at);

  uint32_t before = line == 0 ? 0 : line - 1;
  if (scope.FirstLine == 0 && scope.LastLine == 0) {
    bool atStart = scope.StartAddress < lineAddress_;
    // Room for both entries is checked before either is written, so a full table leaves the scope
    // as it was.
    if (!tables_.LinesFit(atStart ? 2 : 1)) throw TRecordFault{};
    scope.FirstLineEntry = static_cast<uint32_t>(tables_.LineCount());
    scope.FirstLine = line;
    if (atStart) {
      tables_.AddLine(scope.StartAddress, before);
      scope.FirstLine = before;
    }
  } else if (line <= scope.LastLine) {
    // A line no greater than the scope's last recorded line is dropped.
    return;
  } else if (!tables_.LinesFit(1)) {
    throw TRecordFault{};
  }
  scope.LastLine = line;
  // EndAddress follows the address of the last line recorded.
  scope.EndAddress = lineAddress_;
  tables_.AddLine(lineAddress_, line);
}

void TMardynReader::PushBlock(uint8_t type) {
  if (blockDepth_ >= kBlockStackWarning) std::fputs("\nbtstack overflow", stdout);
  blockStack_[blockDepth_++] = type;
  blockType_ = type;
}

void TMardynReader::ReadBlockBegin(long recordStart) {
  uint8_t type = input_.Byte();
  switch (type) {
    case 1:
      types_.BeginModuleTypes();
      input_.ReadNumber();
      input_.SkipName();
      break;
    case 2:
      input_.ReadNumber();
      input_.SkipName();
      break;
    case 3:
      NewModule();
      break;
    case 4:
    case 6:
      NewScope();
      break;
    case 5:
      ReadSourceFile();
      if (input_.PeekByte() < 0x90) input_.SkipNumbers(6);
      break;
    case 10:
    case 11: {
      // Types 10 and 11 are skipped whole, their number being the size counted from the BB byte,
      // and nothing is pushed for them.
      long end = recordStart + static_cast<long>(input_.ReadNumber());
      // A size that does not reach past the header would read this block again.
      if (end < input_.Position()) throw TRecordFault{};
      input_.SeekTo(end);
      return;
    }
    default:
      throw TRecordFault{};
  }
  PushBlock(type);
}

void TMardynReader::ReadBlockEnd() {
  // Pops the type that the matching begin pushed. Function blocks (4 and 6) carry one more number,
  // and ending a source-file block restarts the line search at scope 0.
  uint8_t type = blockStack_[--blockDepth_];
  if (type == 4 || type == 6) input_.ReadNumber();
  if (type == 5) lineScopeSearch_ = -1;
}

void TMardynReader::NewModule() {
  // Since the counter starts at -1, the first module is numbered 0.
  ++moduleCounter_;
  input_.ReadNumber();
  char name[sizeof(TModuleEntry::ModuleName)];
  // The length here is a single byte, and the name is cut to fit ModuleName with its NUL.
  input_.ReadCharacters(input_.Byte(), name, sizeof name);
  tables_.AddModule(name, moduleCounter_);
}

void TMardynReader::NewScope() {
  input_.ReadNumber();
  input_.SkipName();
  input_.SkipNumbers(2);
  // The fourth number is the scope's start address.
  uint32_t start = input_.ReadNumber();
  // Outside any module the scope would carry the module number that ends the
  // scope table, and hide every scope behind it.
  if (moduleCounter_ < 0) return;
  tables_.AddScope(moduleCounter_, start);
  // Locals read after this are scoped to the scope just added.
  currentScope_ = tables_.ScopeCount() - 1;
}

void TMardynReader::ReadSourceFile() {
  input_.ReadNumber();
  uint8_t length = input_.Byte();
  // A source-file block directly inside another one names no module, so its name is skipped.
  bool insideSourceFile = blockDepth_ != 0 && blockStack_[blockDepth_ - 1] == 5;
  // Without a module there is no entry to name the source of.
  if (insideSourceFile || tables_.ModuleCount() == 0) {
    input_.Skip(length);
    return;
  }
  char name[sizeof(TModuleEntry::SourceFile)];
  input_.ReadCharacters(length, name, sizeof name);
  tables_.SetSourceFile(tables_.ModuleCount() - 1, name);
}

TMardynReader::TResult TMardynReader::ReadCode() {
  uint16_t count = static_cast<uint16_t>(input_.ReadNumber());
  input_.Read(data_.data(), count);
  return DeliverCode(count);
}

TMardynReader::TResult TMardynReader::ReadRepeatedCode() {
  uint32_t repeat = input_.ReadNumber();
  if (input_.Byte() != kLD) throw TRecordFault{};
  uint32_t size = input_.ReadNumber();
  // The product is taken in 64 bits so that it cannot wrap below the ceiling; 0x10000 times
  // 0x10000 is 2^32 and is refused, where 32 bits would give 0.
  uint64_t total = uint64_t{repeat} * size;
  if (total > kMaxRepeatedBytes) throw TRecordFault{};
  // A repeat count of 0 delivers nothing, so its bytes need not fit the buffer.
  if (repeat == 0) {
    input_.Skip(size);
    return DeliverCode(0);
  }
  // The first copy is read from the file and then copied forward size bytes at a time; with repeat
  // 3 and size 4, copies land at 4 and 8, and 12 bytes are delivered.
  input_.Read(data_.data(), size);
  // Bounded by the bytes delivered, not by the count: a repeat count near 2^32
  // of no bytes would otherwise loop four billion times for nothing.
  for (uint64_t at = size; at < total; at += size) std::memcpy(data_.data() + at, data_.data(), size);
  return DeliverCode(static_cast<uint32_t>(total));
}

TMardynReader::TResult TMardynReader::DeliverCode(uint32_t count) {
  code_.Area = MARDYN_CODE_AREA;
  code_.Address = loadAddress_;
  code_.Count = static_cast<uint16_t>(count);
  code_.Data = data_.data();
  // The load address advances by the bytes delivered, so consecutive code records follow on from
  // one another; a delivery of 0 bytes leaves it where it is.
  loadAddress_ += count;
  return PR_CODE;
}
