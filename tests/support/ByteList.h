#pragma once
// Bytes of a test file written out as a list, with characters among them.
#include <cstdint>
#include <initializer_list>
#include <vector>

inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
  return bytes;
}
