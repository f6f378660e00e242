/*
 * Builds the text lines of a memory dump and maps cursor positions, columns and addresses within
 * them. Each TDumpLines value holds a data mode, an address mode and an area, and Shapes, indexed
 * by the data mode, gives each mode's line geometry. CreateLines reads a whole view in one pass
 * through ReadMemoryPieces and gives each line's slice to CreateLine. PositionColumn, ItemAt and
 * CursorWidth must follow the spacing CreateLine writes, and Offset turns a position back into the
 * byte it shows, so a change to the spacing has to be made in all of them.
 */
#include "DumpLines.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Configuration.h"
#include "Protocol.h"
#include "Tgtz80.h"

namespace {

// Bytes from 32 to 126 show as themselves, all others as a dot.
char Printable(uint8_t byte) { return byte < 32 || byte >= 127 ? '.' : static_cast<char>(byte); }

void AppendHex(std::string& line, uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X ", digits, static_cast<unsigned>(value));
  line += text;
}

uint32_t LittleEndian(const uint8_t* bytes, int size) {
  uint32_t value = 0;
  // Builds the value from the last byte down, so bytes[0] is the least significant: {0x34, 0x12}
  // gives 0x1234.
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Per grouping: cursor positions of a line, characters after the prefix, and
// the width of the first item.
struct TShape {
  int Positions;
  int DataWidth;
  int FirstItemWidth;
};
// Indexed by DataMode, so the order must follow TDataMode. A byte field takes 3 characters: 8
// bytes give 24 plus 8 characters, which is 32, and 16 bytes give 48 plus the "- " and 16
// characters, which is 66. Words take 5 characters each (8 x 5 = 40) and double words 9 (4 x 9 =
// 36).
constexpr TShape Shapes[] = {{16, 32, 2}, {32, 66, 2}, {8, 40, 4}, {4, 36, 8}};
}  // namespace

int TDumpLines::Positions() const { return Shapes[DataMode].Positions; }

int TDumpLines::DataWidth() const { return Shapes[DataMode].DataWidth; }

int TDumpLines::FirstItemWidth() const { return Shapes[DataMode].FirstItemWidth; }

int TDumpLines::AddressDigits() const {
  const int digits = 2 * AddrMode + 2;
  return Area & (AREA_BANKED | AREA_PROGRAM) ? std::max(digits, 6) : digits;
}

int TDumpLines::AreaAddrSize() const {
  std::string name;
  TheCpu->GetAreaName(Area, name);
  // Counts the ':' and the blank after the address. This matches CreateLine as long as the masked
  // address fits in AddressDigits digits.
  return static_cast<int>(name.size()) + AddressDigits() + 2;
}

std::string TDumpLines::CreateLine(uint32_t address, const uint8_t* bytes) const {
  std::string line;
  TheCpu->GetAreaName(Area, line);
  line += ':';
  AppendHex(line, TheCpu->MaskAddress(Area, address), AddressDigits());
  switch (DataMode) {
    case BYTEx8:
    case BYTEx16: {
      const int count = BytesPerLine();
      for (int k = 0; k < count; ++k) {
        // Only BYTEx16 reaches k == 8, so the separator appears only between its two halves. The
        // characters follow the last hex field's blank directly.
        if (k == 8) line += "- ";
        AppendHex(line, bytes[k], 2);
      }
      std::transform(bytes, bytes + count, std::back_inserter(line), Printable);
      break;
    }
    case WORDx8:
      for (int k = 0; k < 8; ++k) AppendHex(line, LittleEndian(bytes + 2 * k, 2), 4);
      break;
    case DWORDx4:
      for (int k = 0; k < 4; ++k) AppendHex(line, LittleEndian(bytes + 4 * k, 4), 8);
      break;
  }
  return line;
}

std::vector<std::string> TDumpLines::CreateLines(uint32_t address, int lines) const {
  const std::size_t perLine = static_cast<std::size_t>(BytesPerLine());
  // A negative lines count gives an empty buffer and no lines. Line i takes the bytes from i *
  // perLine on.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(std::max(lines, 0)) * perLine);
  ReadMemoryPieces(Area, address, bytes.size(), bytes.data());
  std::vector<std::string> result;
  for (int i = 0; i < lines; ++i)
    result.push_back(CreateLine(address + static_cast<uint32_t>(i * perLine), bytes.data() + i * perLine));
  return result;
}

int TDumpLines::PositionColumn(int p) const {
  const int a = AreaAddrSize();
  switch (DataMode) {
    case BYTEx8: return p < 8 ? a + 3 * p : a + p + 16;
    // Bytes 8 to 15 sit 2 columns further because of the "- ", so byte 8 starts at a + 26.
    // Characters begin at a + 50, so position 16 maps to a + 50.
    case BYTEx16: return p >= 16 ? a + p + 34 : a + 3 * p + (3 * p > 23 ? 2 : 0);
    case WORDx8: return a + 5 * p;
    case DWORDx4: return a + 9 * p;
  }
  return a;
}

bool TDumpLines::ItemAt(int c, int& position, int& column) const {
  if (c < 0) c = 0;
  if (c >= DataWidth()) return false;
  switch (DataMode) {
    case BYTEx8:
      if (c < 24) {
        position = c / 3;
        column = 3 * position;
      } else {
        position = c - 16;
        column = c;
      }
      return true;
    case BYTEx16:
      if (c >= 50) {
        position = c - 34;
        column = c;
      } else if (c < 24) {
        position = c / 3;
        column = 3 * position;
      } else {
        // The "- " between the halves belongs to byte 7.
        position = (c - 2) / 3;
        // Columns 24 and 25 give byte 7 at column 21. Column 26 gives byte 8, and its column of 26
        // includes the 2-column shift.
        column = 3 * position >= 24 ? 3 * position + 2 : 3 * position;
      }
      return true;
    case WORDx8:
      position = c / 5;
      column = 5 * position;
      return true;
    case DWORDx4:
      position = c / 9;
      column = 9 * position;
      return true;
  }
  return false;
}

int TDumpLines::CursorWidth(int col) const {
  switch (DataMode) {
    case BYTEx8: return col < AreaAddrSize() + 24 ? 2 : 1;
    case BYTEx16: return col < AreaAddrSize() + 50 ? 2 : 1;
    case WORDx8: return 4;
    case DWORDx4: return 8;
  }
  return 0;
}

uint32_t TDumpLines::Offset(uint32_t address, int row, int p) const {
  uint32_t byte = 0;
  switch (DataMode) {
    // A character position names the same byte as the hex field above it: in BYTEx8, position 12
    // is byte 4.
    case BYTEx8: byte = static_cast<uint32_t>(p > 7 ? p - 8 : p); break;
    case BYTEx16: byte = static_cast<uint32_t>(p > 15 ? p - 16 : p); break;
    case WORDx8: byte = static_cast<uint32_t>(2 * p); break;
    case DWORDx4: byte = static_cast<uint32_t>(4 * p); break;
  }
  return address + static_cast<uint32_t>(row * BytesPerLine()) + byte;
}
