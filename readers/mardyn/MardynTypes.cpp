/*
 * Turns IEEE-695 type definitions into the program's type records. ReadDefinition reads one
 * definition, builds its record whole in a TRecord and hands it to TMardynTables, which then
 * re-marks the buffer's end. Numbers below 256 map to basic types through Map, and higher ones go
 * through Rebase, whose base BeginModuleTypes moves past the highest index read so far. The size
 * of each defined type is remembered, so that later arrays and typedefs can take their own sizes
 * from it.
 */
#include "MardynTypes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "IeeeInput.h"
#include "MardynTables.h"

namespace {

// Built-in IEEE-695 types 0 to 25 as the program's basic type indexes.
constexpr std::array<uint16_t, 26> kBuiltInTypes = {0, 12, 2, 1, 6, 5, 8, 7, 16, 17, 9, 10, 11,
                                                    18, 0, 14, 8, 7, 7, 2, 8, 6, 5, 6, 6, 19};

// Byte sizes of the program's basic types 0 to 17; 18 to 99 have none.
constexpr std::array<uint32_t, 18> kBasicSizes = {0, 1, 1, 2, 2, 2, 2, 4, 4, 4, 8, 8, 0, 0, 2, 1, 3, 4};

// Kind bytes that follow a type record's 16-bit index.
enum : uint8_t { kPointer = 15, kArray = 16, kStruct = 17, kUnion = 18, kTypedef = 21 };

// Builds one record in memory, so that it reaches the buffer whole or not at all.
class TRecord {
 public:
  // Every record starts with its index as 16 bits in host byte order, then its kind byte.
  TRecord(uint16_t index, uint8_t kind) {
    Put16(index);
    Put8(kind);
  }
  void Put8(uint8_t v) { bytes_.push_back(v); }
  void Put16(uint16_t v) { Put(&v, sizeof v); }
  void Put32(uint32_t v) { Put(&v, sizeof v); }
  void Put(const void* data, std::size_t size) {
    auto p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  // Fills a field reserved earlier, for member counts known only after the members are read.
  void Patch32(std::size_t offset, uint32_t v) { std::memcpy(bytes_.data() + offset, &v, sizeof v); }
  std::size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// A member name: a length byte and that many characters, copied as they stand.
struct TMemberName {
  uint8_t Length = 0;
  std::array<uint8_t, 255> Characters;

  // Length is initialized before the body runs, so the body reads exactly that many characters.
  explicit TMemberName(TIeeeInput& input) : Length(input.Byte()) { input.Read(Characters.data(), Length); }
  void PutInto(TRecord& record) const {
    record.Put8(Length);
    record.Put(Characters.data(), Length);
  }
};

}  // namespace

// While no definition has been read the base stays at highest_; after any definition, the next
// module starts one past it, e.g. highest_ 300 gives base 301.
void TMardynTypes::BeginModuleTypes() { base_ = anyGiven_ ? static_cast<uint16_t>(highest_ + 1) : highest_; }

// Only the low 16 bits of n count. Example: 3 gives basic type 1, 28 stays 28, 100 becomes 14, and
// 300 goes through Rebase.
uint16_t TMardynTypes::Map(uint32_t n) const {
  uint16_t index = static_cast<uint16_t>(n);
  if (index >= 256) return Rebase(index);
  if (index < kBuiltInTypes.size()) return kBuiltInTypes[index];
  if (index < 32) return index;
  return 14;
}

// Example: basic index 7 gives 4 bytes; an index without a stored size gives 0.
uint32_t TMardynTypes::SizeOf(uint16_t index) const {
  if (index < kBasicSizes.size()) return kBasicSizes[index];
  auto found = sizes_.find(index);
  return found == sizes_.end() ? 0 : found->second;
}

void TMardynTypes::ReadDefinition(TIeeeInput& input, TMardynTables& tables) {
  input.Byte();
  uint16_t index = Rebase(input.ReadNumber());
  anyGiven_ = true;
  // Recorded so that BeginModuleTypes can place the next module's types above it.
  highest_ = std::max(highest_, index);
  input.Byte();
  input.ReadNumber();
  char letter = static_cast<char>(input.Byte());

  switch (letter) {
    case 'O':
    case 'P': {
      TRecord record(index, kPointer);
      uint16_t size = letter == 'O' ? 2 : 4;
      record.Put16(Map(input.ReadNumber()));
      record.Put16(size);
      tables.AddType(record.Bytes());
      sizes_[index] = size;
      break;
    }
    case 'Z': {
      // The program reads an array as element type, byte size and element count.
      TRecord record(index, kArray);
      uint16_t element = Map(input.ReadNumber());
      // The file gives the highest element index, so the count is one more, in 64 bits so that
      // 0xFFFFFFFF + 1 does not wrap. Example: elements of basic type 7 (4 bytes) and 9 give count
      // 10 and size 40; a size past UINT32_MAX is clamped.
      uint64_t count = uint64_t{input.ReadNumber()} + 1;
      uint32_t size = static_cast<uint32_t>(std::min<uint64_t>(count * SizeOf(element), UINT32_MAX));
      record.Put16(element);
      record.Put32(size);
      record.Put32(static_cast<uint32_t>(count));
      tables.AddType(record.Bytes());
      sizes_[index] = size;
      break;
    }
    case 'T': {
      TRecord record(index, kTypedef);
      uint16_t type = Map(input.ReadNumber());
      // A zero byte lies between the kind and the target type.
      record.Put8(0);
      record.Put16(type);
      tables.AddType(record.Bytes());
      sizes_[index] = SizeOf(type);
      break;
    }
    case 'S': {
      TRecord record(index, kStruct);
      record.Put8(0);
      uint32_t size = input.ReadNumber();
      record.Put32(size);
      // Reserves the member count, patched once the loop knows it.
      std::size_t countAt = record.Size();
      record.Put32(0);
      uint32_t members = 0;
      while (input.PeekByte() < 0x80) {
        TMemberName name(input);
        uint16_t type = Map(input.ReadNumber());
        // A member is read as name, type and number but written as number, name and type.
        record.Put32(input.ReadNumber());
        name.PutInto(record);
        record.Put16(type);
        ++members;
      }
      record.Patch32(countAt, members);
      tables.AddType(record.Bytes());
      sizes_[index] = size;
      break;
    }
    case 'U': {
      TRecord record(index, kUnion);
      uint32_t size = input.ReadNumber();
      record.Put32(size);
      std::size_t countAt = record.Size();
      record.Put32(0);
      uint32_t members = 0;
      // Union members stop at a byte of 0x90 or above; the number after each name is dropped.
      while (input.PeekByte() < 0x90) {
        TMemberName(input).PutInto(record);
        input.ReadNumber();
        record.Put16(Map(input.ReadNumber()));
        ++members;
      }
      record.Patch32(countAt, members);
      tables.AddType(record.Bytes());
      sizes_[index] = size;
      break;
    }
    // The letters from here on add no record; their items are only read past, so that the input
    // lies after the definition.
    case 'N':
      if (input.PeekByte() == 0) {
        input.Byte();
        input.ReadNumber();
      }
      while (input.PeekByte() < 0x90) {
        input.SkipName();
        input.ReadNumber();
      }
      break;
    case 'g':
      input.SkipNumbers(2);
      if (input.PeekByte() < 0x90) input.ReadNumber();
      break;
    case 'n':
      input.SkipNumbers(3);
      break;
    case 'x': {
      input.SkipNumbers(4);
      uint32_t d = input.ReadNumber();
      // UINT32_MAX is followed by one byte instead of d numbers.
      if (d == UINT32_MAX) {
        input.Byte();
      } else {
        for (uint32_t i = 0; i < d; ++i) input.ReadNumber();
        if (static_cast<int32_t>(input.ReadNumber()) > 0) input.ReadNumber();
      }
      break;
    }
    default:
      break;
  }
  // Runs for every letter, including those that added no record.
  tables.EndTypes();
}
