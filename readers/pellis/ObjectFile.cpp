/*
 * Reads and skips length-prefixed names over the checked input.
 */
#include "ObjectFile.h"

uint8_t TObjectFile::Name(char* dest, std::size_t capacity) {
  uint8_t length = Byte();
  ReadCharacters(length, dest, capacity);
  return length;
}

void TObjectFile::SkipName() { Skip(Byte()); }
