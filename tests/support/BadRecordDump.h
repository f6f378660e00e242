#pragma once
// The text of a reader's error record for a record at `offset` whose first
// bytes are `bytes` (bytes past the end of the file print as FFFFFFFF).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::string BadRecordText(long offset, const std::vector<uint8_t>& bytes) {
  std::string text = "Unimplemented block at [" + std::to_string(offset) + "]\n\nDump:";
  for (std::size_t i = 0; i < 32; ++i) {
    if (i % 16 == 0) text += '\n';
    char hex[16];
    if (i < bytes.size())
      std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    else
      std::snprintf(hex, sizeof hex, "FFFFFFFF");
    text += hex;
  }
  return text;
}
