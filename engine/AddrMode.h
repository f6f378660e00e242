#pragma once
#include <cstdint>

// The address width of the code, dump and stack views: 8, 16, 24 or 32 bits,
// shown as 2, 4, 6 or 8 hex digits. TCpu keeps the target's in this numbering.
enum TAddrMode : uint8_t { ADDRx8 = 0, ADDRx16 = 1, ADDRx24 = 2, ADDRx32 = 3 };
