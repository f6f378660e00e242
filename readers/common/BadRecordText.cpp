#include "BadRecordText.h"

#include <cstdio>

namespace {
constexpr std::size_t DUMP_BYTES = 32;
constexpr std::size_t DUMP_BYTES_PER_LINE = 16;
}  // namespace

std::string BadRecordText(TCheckedInput& input, long recordStart) {
  char piece[64];
  std::snprintf(piece, sizeof piece, "Unimplemented block at [%ld]\n\nDump:", recordStart);
  std::string text = piece;
  int bytes[DUMP_BYTES];
  input.Peek(recordStart, bytes, DUMP_BYTES);
  for (std::size_t i = 0; i < DUMP_BYTES; ++i) {
    if (i % DUMP_BYTES_PER_LINE == 0) text += '\n';
    // A byte past the end is the C runtime's -1, which prints as eight F.
    std::snprintf(piece, sizeof piece, "%02X", static_cast<unsigned>(bytes[i]));
    text += piece;
  }
  return text;
}
