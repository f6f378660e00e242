/*
 * Wraps a C stdio stream whose size is measured at open, and tracks the read position by hand so
 * that Need can refuse a read longer than what remains before fgetc or fread runs. Open must
 * succeed before any read, and every failed check throws TRecordFault. Peek alone skips the check
 * and moves position_ to wherever fgetc stopped.
 */
#include "CheckedInput.h"

#include <algorithm>

TCheckedInput::~TCheckedInput() { Close(); }

bool TCheckedInput::Open(const char* path) {
  Close();
  stream_ = path ? std::fopen(path, "rb") : nullptr;
  if (!stream_) return false;
  // The size comes from seeking to the end; a stream that cannot seek or tell fails here and is
  // closed again, leaving the object empty.
  if (std::fseek(stream_, 0, SEEK_END) != 0 || (size_ = std::ftell(stream_)) < 0 ||
      std::fseek(stream_, 0, SEEK_SET) != 0) {
    Close();
    return false;
  }
  return true;
}

int TCheckedInput::Close() {
  int result = stream_ ? std::fclose(stream_) : 0;
  stream_ = nullptr;
  size_ = 0;
  position_ = 0;
  return result;
}

void TCheckedInput::Need(uint64_t count) const {
  // The remaining length is compared as an unsigned 64-bit count, so a huge count cannot wrap;
  // with size 100 and position 98, Need(2) passes and Need(3) throws.
  if (!stream_ || position_ < 0 || position_ > size_ || count > static_cast<uint64_t>(size_ - position_))
    throw TRecordFault{};
}

void TCheckedInput::SeekTo(long offset) {
  if (!stream_ || offset < 0 || std::fseek(stream_, offset, SEEK_SET) != 0) throw TRecordFault{};
  position_ = offset;
}

uint8_t TCheckedInput::Byte() {
  Need(1);
  int c = std::fgetc(stream_);
  if (c == EOF) throw TRecordFault{};
  ++position_;
  return static_cast<uint8_t>(c);
}

uint8_t TCheckedInput::PeekByte() {
  Need(1);
  int c = std::fgetc(stream_);
  if (c == EOF) throw TRecordFault{};
  // The byte is pushed back, so position_ is left unchanged.
  std::ungetc(c, stream_);
  return static_cast<uint8_t>(c);
}

uint16_t TCheckedInput::Be16() {
  uint16_t high = Byte();
  return static_cast<uint16_t>(high << 8 | Byte());
}

uint32_t TCheckedInput::Be32() {
  uint32_t high = Be16();
  return high << 16 | Be16();
}

void TCheckedInput::Read(uint8_t* dest, std::size_t count) {
  Need(count);
  if (count == 0) return;
  if (std::fread(dest, 1, count, stream_) != count) throw TRecordFault{};
  position_ += static_cast<long>(count);
}

void TCheckedInput::Skip(uint64_t count) {
  Need(count);
  if (count == 0) return;
  SeekTo(position_ + static_cast<long>(count));
}

std::size_t TCheckedInput::ReadCharacters(std::size_t length, char* dest, std::size_t capacity) {
  // One place is kept for the NUL; with length 40 and capacity 33, 32 characters are kept and 8
  // are skipped.
  std::size_t kept = std::min(length, capacity - 1);
  Read(reinterpret_cast<uint8_t*>(dest), kept);
  dest[kept] = '\0';
  Skip(length - kept);
  return kept;
}

void TCheckedInput::Peek(long offset, int* dest, std::size_t count) {
  bool placed = stream_ && std::fseek(stream_, offset, SEEK_SET) == 0;
  for (std::size_t i = 0; i < count; ++i) dest[i] = placed ? std::fgetc(stream_) : EOF;
  if (placed) position_ = std::ftell(stream_);
}
