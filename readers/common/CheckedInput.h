#pragma once
// An object file as a stream of checked reads through the C runtime. Every
// read, skip and PeekByte is measured against the file's size first (seeking
// past the end succeeds), so a record cut short, or a length that runs past
// the end, raises TRecordFault instead of yielding end-of-file values as data.
// Peek alone is not: it serves the dump of a bad record, which shows the
// end-of-file values that lie past the end.
// All multi-byte fields of both object formats are big-endian.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "RecordFault.h"

class TCheckedInput {
 public:
  TCheckedInput() = default;
  ~TCheckedInput();
  TCheckedInput(const TCheckedInput&) = delete;
  TCheckedInput& operator=(const TCheckedInput&) = delete;

  // False, with nothing open, when the file cannot be opened for reading or
  // its size cannot be found (as for a pipe): reads could not be checked.
  bool Open(const char* path);
  // The C runtime's close result; 0 when no file is open.
  int Close();
  bool IsOpen() const { return stream_ != nullptr; }

  // Offset of the next byte to be read.
  long Position() const { return position_; }
  void SeekTo(long offset);

  uint8_t Byte();
  uint8_t PeekByte();
  uint16_t Be16();
  uint32_t Be32();
  void Read(uint8_t* dest, std::size_t count);
  void Skip(uint64_t count);

  // Reads length characters, keeps the first capacity - 1 of them
  // NUL-terminated in dest and skips the rest. Returns the number kept.
  std::size_t ReadCharacters(std::size_t length, char* dest, std::size_t capacity);

  // Up to count bytes from offset on, as the C runtime's fgetc delivers them:
  // -1 for every byte past the end. For the dump of a bad record, which reads
  // past the end on purpose.
  void Peek(long offset, int* dest, std::size_t count);

 private:
  void Need(uint64_t count) const;

  std::FILE* stream_ = nullptr;
  long size_ = 0;
  long position_ = 0;
};
