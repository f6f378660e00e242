#pragma once
// The object file as this format reads it: the checked input, and names of a
// length byte and that many characters.
#include <cstddef>
#include <cstdint>

#include "CheckedInput.h"

class TObjectFile : public TCheckedInput {
 public:
  // A length byte and that many characters: the first capacity - 1 at most
  // go to dest, NUL-terminated, the rest is skipped. Returns the length byte.
  uint8_t Name(char* dest, std::size_t capacity);
  void SkipName();
};
