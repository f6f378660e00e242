#pragma once
// An IEEE-695 object file as the checked input, with the format's numbers,
// names and expressions on top.
#include <cstddef>
#include <cstdint>

#include "CheckedInput.h"

class TIeeeInput : public TCheckedInput {
 public:
  // A number: below 0x80 the byte itself, 0x80+n followed by n bytes (low
  // 32 bits kept), 0x89 and above followed by two numbers and a byte (0).
  uint32_t ReadNumber();
  void SkipNumbers(int count);

  // A name's length: one byte, or 0xDE and one byte, or 0xDF and two bytes.
  std::size_t ReadNameLength();
  std::size_t ReadName(char* target, std::size_t capacity);
  void SkipName();

  // The value part of an ASN/ASI record: a name index, then a constant.
  uint32_t ReadExpression();

 private:
  uint32_t ReadNumber(int depth);
};
