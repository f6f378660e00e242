/*
 * Loads a file's data records into a block of target memory and saves a block of memory as file
 * records, both through the image library that OpenImage binds. SliceRecord picks the bytes of a
 * loaded record that fall inside the block. LoadBlock shifts them by the memory-minus-file offset,
 * and SaveBlock shifts addresses the other way. Both show a busy message and let StopAtDeadline
 * end the loop after each record. Once the file has opened, they end the busy state and close the
 * file on every path.
 */
#include "DumpTransfer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Configuration.h"
#include "ImageBinding.h"
#include "ImageRecord.h"
#include "KeyState.h"
#include "LongOperation.h"
#include "MainFormMessages.h"
#include "MessageBox.h"
#include "Protocol.h"

namespace {

// Bytes of one saved record, and of one read from the target while saving.
constexpr uint32_t SaveRecordBytes = 16;
constexpr uint8_t SaveReadBytes = 128;

void Error(const char* text) { MessageBox(text, "Error", MB_OK | MB_ICONSTOP); }

std::string LoadText(uint32_t total, const char* tail) {
  return "Loading program\r\n[" + std::to_string(total) + "] Bytes" + tail + ". Press <H> to quit load";
}

std::string SaveText(uint32_t total) {
  return "Saving data\r\n[" + std::to_string(total) + "] Bytes. Press <H> to quit save";
}

// The library in format with fileName open, for reading or else for writing
// (created or emptied); nullptr after a message.
TImageBinding* OpenImage(unsigned needs, const std::string& fileName, int format, const char* failure) {
  TImageBinding* brenlow = ProgramImageLibrary(needs);
  if (!brenlow) return nullptr;
  brenlow->SetFormat(format);
  if (brenlow->Open(fileName.c_str(), needs == IMAGE_WRITES ? 1 : 0) == 0) {
    Error(failure);
    return nullptr;
  }
  return brenlow;
}

}  // namespace

TRecordSlice SliceRecord(uint32_t address, uint32_t count, std::size_t textLength, uint32_t first,
                         uint32_t blockCount) {
  // A record never carries more bytes than its text holds.
  const uint64_t start = address;
  // The 64-bit sums keep ranges near the top of the 32-bit space from wrapping. For example, a
  // 16-byte record at 0x100 and a 4-byte block at 0x108 overlap from 0x108 to 0x10C, which gives
  // Skip 8 and Count 4.
  const uint64_t end = start + std::min<uint64_t>(count, textLength / 2);
  const uint64_t blockStart = first;
  const uint64_t blockEnd = blockStart + blockCount;
  const uint64_t from = std::max(start, blockStart);
  const uint64_t to = std::min(end, blockEnd);
  if (from >= to) return {};
  return {static_cast<uint32_t>(from - start), static_cast<uint32_t>(to - from)};
}

void LoadBlock(const std::string& fileName, int format, _LoadAreaType& block) {
  TImageBinding* brenlow = OpenImage(IMAGE_READS, fileName, format, "File not found!");
  if (!brenlow) return;
  std::string text(IMAGE_TEXT_SIZE, '\0');
  uint32_t total = 0;
  TLongOperation progress(VkKeyScan('h'));
  SendBeginBusy(LoadText(total, ""));
  progress.ForgetKey();
  // Unsigned wrap lets the offset work in both directions: file address 0x200 loaded at memory
  // 0x100 adds 0xFFFFFF00.
  const uint32_t delta = block.MemoryAddress - block.FileAddress;
  for (;;) {
    TImageRecord record{0, 0, 0, 0, text.data()};
    // Cleared for each record, so strnlen counts only this record's digits.
    std::fill(text.begin(), text.end(), '\0');
    if (brenlow->GetData(&record) == -1) {
      Error("Bad file format!");
      break;
    }
    if (record.Type == IR_END) break;
    if (record.Type == IR_DATA || record.Type == IR_DATA_WIDE) {
      const std::size_t digits = strnlen(text.data(), text.size());
      const TRecordSlice slice = SliceRecord(record.Address, record.Count, digits, block.FileAddress, block.Count);
      if (slice.Count != 0) {
        TheProtocol->WriteMemoryHex(block.Area, record.Address + slice.Skip + delta,
                                    static_cast<uint8_t>(slice.Count), text.data() + 2 * slice.Skip);
        total += slice.Count;
      } else {
        // Records outside the block still add to the total shown, which counts the bytes read from
        // the file.
        total += record.Count;
      }
    }
    if (progress.StopAtDeadline([total] { return LoadText(total, " read"); })) break;
  }
  SendToMainForm(UM_ENDBUSY);
  brenlow->Close();
}

void SaveBlock(const std::string& fileName, int format, _SaveAreaType& block) {
  TImageBinding* brenlow = OpenImage(IMAGE_WRITES, fileName, format, "Cannot create file!");
  if (!brenlow) return;
  std::string text(IMAGE_TEXT_SIZE, '\0');
  uint32_t total = 0;
  TLongOperation progress(VkKeyScan('h'));
  SendBeginBusy(SaveText(total));
  progress.ForgetKey();
  const uint32_t delta = block.FileAddress - block.MemoryAddress;
  // The memory read ahead as hex digits, and where the next record's start.
  char hex[2 * SaveReadBytes];
  // Starting at the end forces a read before the first record.
  std::size_t next = sizeof hex;
  bool written = true;
  while (block.Count != 0) {
    // Refills when fewer than one record's 32 digits plus one remain, reading from the current
    // memory address. After seven records, next is 224 and 32 digits are left, so it reads again
    // where the eighth record starts. This uses 112 of each 128 bytes read.
    if (sizeof hex - next < 2 * SaveRecordBytes + 1) {
      TheProtocol->ReadMemoryHex(block.Area, block.MemoryAddress, SaveReadBytes, hex);
      next = 0;
    }
    const uint32_t count = std::min(SaveRecordBytes, uint32_t{block.Count});
    std::fill(text.begin(), text.end(), '\0');
    // Always copies 32 digits; for a last record shorter than 16 bytes, Count limits what the
    // record carries.
    std::memcpy(text.data(), hex + next, 2 * SaveRecordBytes);
    next += 2 * SaveRecordBytes;
    TImageRecord record{IR_DATA, block.Area, block.MemoryAddress + delta, static_cast<uint16_t>(count), text.data()};
    written = brenlow->PutData(&record) != -1;
    if (!written) {
      Error("Cannot write file!");
      break;
    }
    // The caller's block advances in place, so after a stop it holds what remains unsaved.
    block.MemoryAddress += count;
    block.Count -= count;
    total += count;
    if (progress.StopAtDeadline([total] { return SaveText(total); })) break;
  }
  SendToMainForm(UM_ENDBUSY);
  // The end line and the last bytes reach the disk only now; a failed record has said so already.
  if (brenlow->Close() == 0 && written) Error("Cannot write file!");
}
