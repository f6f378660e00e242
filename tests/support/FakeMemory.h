#pragma once
// 64 KB of memory of a test's own, for a view or line builder that reads code
// through a hook: addresses wrap round at the top as the target's do.
#include <cstdint>
#include <vector>

class TFakeMemory {
 public:
  void Put(uint32_t address, const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) Bytes[address++ & 0xFFFF] = b;
  }
  void Read(uint32_t address, uint32_t count, uint8_t* out) const {
    for (uint32_t i = 0; i < count; ++i) out[i] = Bytes[(address + i) & 0xFFFF];
  }

 private:
  std::vector<uint8_t> Bytes = std::vector<uint8_t>(0x10000);
};
