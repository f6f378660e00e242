/*
 * Decodes IEEE-695 numbers, names and expressions from single checked byte reads, each of which
 * throws TRecordFault at the end of the file.
 */
#include "IeeeInput.h"

namespace {
// Numbers whose first byte is 0x89 or above nest two further numbers; a file
// can chain them without end, so nesting this deep is refused.
constexpr int kMaxNumberNesting = 16;
}  // namespace

uint32_t TIeeeInput::ReadNumber() { return ReadNumber(0); }

uint32_t TIeeeInput::ReadNumber(int depth) {
  uint8_t first = Byte();
  if (first < 0x80) return first;
  if (first <= 0x88) {
    uint32_t value = 0;
    // For example, 0x83 then 12 34 56 gives 0x123456; with more than four bytes only the last four
    // shifted in remain.
    for (int i = 0; i < first - 0x80; ++i) value = value << 8 | Byte();
    return value;
  }
  // Both nested numbers and the trailing byte are read and dropped, and the result is 0.
  if (depth >= kMaxNumberNesting) throw TRecordFault{};
  ReadNumber(depth + 1);
  ReadNumber(depth + 1);
  Byte();
  return 0;
}

void TIeeeInput::SkipNumbers(int count) {
  for (int i = 0; i < count; ++i) ReadNumber();
}

std::size_t TIeeeInput::ReadNameLength() {
  std::size_t length = Byte();
  if (length == 0xDE) return Byte();
  if (length == 0xDF) return Be16();
  return length;
}

std::size_t TIeeeInput::ReadName(char* target, std::size_t capacity) {
  return ReadCharacters(ReadNameLength(), target, capacity);
}

void TIeeeInput::SkipName() { Skip(ReadNameLength()); }

uint32_t TIeeeInput::ReadExpression() {
  ReadNumber();
  uint8_t b = Byte();
  if (b < 0x80) return b;
  // Unlike ReadNumber, up to fourteen length bytes are accepted here; a byte from 0xC1 to 0xDA
  // wraps a number between two single bytes, and that number is the value.
  if (b <= 0x8E) {
    uint32_t value = 0;
    for (int i = 0; i < b - 0x80; ++i) value = value << 8 | Byte();
    return value;
  }
  if (b >= 0xC1 && b <= 0xDA) {
    Byte();
    uint32_t value = ReadNumber();
    Byte();
    return value;
  }
  throw TRecordFault{};
}
