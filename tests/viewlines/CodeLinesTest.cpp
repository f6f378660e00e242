/*
 * Drives TCodeLines::Build and TCodeListing::Write over a fake 64 KB memory and checks the
 * disassembled text, the address each line holds and the exact reads each one makes. The fixture's
 * reader logs every request in Reads before copying from Memory, so a test can compare the areas,
 * addresses and counts asked for with what it expects. A built line list ends with one blank line
 * whose address follows the last instruction, and Find and Address are checked against that list.
 * The listing tests write into a temporary file and read the whole file back as one string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CodeLines.h"
#include "CodeListing.h"
#include "EngineFixture.h"
#include "FakeMemory.h"

namespace {

// 64 KB of code that the reader hands out round the end of the address space,
// and the reads it was asked for.
class CodeLinesTest : public EngineFixture {
 protected:
  // Logs the area, address and count before handing them to Memory, so Reads keeps the requests in
  // call order.
  TCodeLines::TReadCode Reader() {
    return [this](uint16_t area, uint32_t address, uint32_t count, uint8_t* code) {
      Reads.push_back({area, address, count});
      Memory.Read(address, count, code);
    };
  }

  static std::string Trimmed(std::string text) {
    // find_last_not_of gives npos on an all-blank string and npos + 1 wraps to 0, so such a line
    // trims to empty; the trailing blank line of every case relies on this.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  struct TRead {
    uint16_t Area;
    uint32_t Address;
    uint32_t Count;
    bool operator==(const TRead&) const = default;
  };
  TFakeMemory Memory;
  std::vector<TRead> Reads;
  TCodeLines Lines;
};

// One Build call: its start address, the instruction count passed to Build, the column offset,
// whether a source callback is given, and the texts and line addresses expected in order.
struct TLineCase {
  const char* Name;
  uint32_t Address;
  int Instructions;
  int HOffset;
  bool Source;
  std::vector<std::string> Texts;  // trailing blanks cut
  std::vector<uint32_t> Addresses;
};

class CodeLinesCases : public CodeLinesTest, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(CodeLinesCases, HoldTheDisassemblyAndTheFollowingAddress) {
  const TLineCase& c = GetParam();
  Memory.Put(0x1000, {0xCD, 0x00, 0x20, 0x00, 0x3E, 0x07});
  Memory.Put(0xFFFE, {0x00, 0x21, 0x34, 0x12});
  TCodeLines::TGetSource source;
  if (c.Source)
    source = [](uint16_t, uint32_t address, std::string& text) {
      text = "#main#" + std::to_string(address & 0xFF);
      return address != 0x1003;
    };
  Lines.Build(1, c.Address, c.Instructions, c.HOffset, Reader(), source);
  std::vector<std::string> texts;
  std::vector<uint32_t> addresses;
  for (const TCodeLine& line : Lines.Lines()) {
    texts.push_back(Trimmed(line.Text));
    addresses.push_back(line.Address);
  }
  EXPECT_EQ(texts, c.Texts);
  EXPECT_EQ(addresses, c.Addresses);
  // Build reads once, four bytes per instruction line: Instructions 2 asks for 4 * 3 = 12 bytes
  // from the start address, Instructions 0 asks for 4, and the wrap case asks for 8 bytes at
  // FFFEh.
  EXPECT_EQ(Reads, (std::vector<TRead>{{1, c.Address, static_cast<uint32_t>(4 * (c.Instructions + 1))}}));
}

const std::string Gap(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// An offset of 31 skips exactly the 11-character address and code column plus 20 blanks. In the
// wrap case the LD at FFFFh takes its bytes from FFFFh, 0000h and 0001h, yet the following address
// is 10002h, which is not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Views, CodeLinesCases,
    ::testing::Values(
        TLineCase{"TwoLinesShowThreeInstructions", 0x1000, 2, 0, false,
                  {"1000:CD0020" + Gap(20) + "CALL    2000h", "1003:00" + Gap(24) + "NOP",
                   "1004:3E07" + Gap(22) + "LD      A,07", ""},
                  {0x1000, 0x1003, 0x1004, 0x1006}},
        TLineCase{"ColumnOffsetCutsTheFront", 0x1000, 0, 31, false, {"CALL    2000h", ""}, {0x1000, 0x1003}},
        TLineCase{"FarColumnOffsetLeavesBlanks", 0x1000, 0, 132, false, {"", ""}, {0x1000, 0x1003}},
        TLineCase{"SourceLinesStandAboveTheirInstructions", 0x1000, 1, 0, true,
                  {"#main#0", "1000:CD0020" + Gap(20) + "CALL    2000h", "1003:00" + Gap(24) + "NOP", ""},
                  {0x1000, 0x1000, 0x1003, 0x1004}},
        TLineCase{"PlainAreasWrapAtSixtyFourKilobytes", 0xFFFE, 1, 0, false,
                  {"FFFE:00" + Gap(24) + "NOP", "FFFF:213412" + Gap(20) + "LD      HL,1234h", ""},
                  {0xFFFE, 0xFFFF, 0x10002}},
        TLineCase{"AViewWithoutLinesStillKnowsOneInstruction", 0x1003, 0, 0, false, {"1003:00" + Gap(24) + "NOP", ""},
                  {0x1003, 0x1004}}),
    [](const ::testing::TestParamInfo<TLineCase>& info) { return std::string(info.param.Name); });

TEST_F(CodeLinesTest, ReadsTheCodeOfATallViewInOnePiece) {
  // 99 lines need 400 bytes, more than the 256 a rebuild once read.
  for (uint32_t a = 0; a < 400; a += 2) Memory.Put(a, {0x18, 0xFE});
  Lines.Build(1, 0, 99, 0, Reader(), nullptr);
  ASSERT_EQ(Lines.Count(), 101);
  EXPECT_EQ(Reads, (std::vector<TRead>{{1, 0, 400}}));
  EXPECT_EQ(Trimmed(Lines.Lines()[99].Text), "00C6:18FE" + Gap(22) + "JR      00C6h");
  EXPECT_EQ(Lines.Address(100), 200u);
}

TEST_F(CodeLinesTest, FindsAnAddressOnlyAmongTheLinesAsked) {
  Memory.Put(0x1000, {0xCD, 0x00, 0x20});
  Lines.Build(1, 0x1000, 3, 0, Reader(), nullptr);
  EXPECT_EQ(Lines.Find(0x1004, 3), 2);
  EXPECT_EQ(Lines.Find(0x1004, 2), -1);
  EXPECT_EQ(Lines.Find(0x1000, 0), -1);
  // Addresses asked past either end come from the first or the last line.
  EXPECT_EQ(Lines.Address(-1), 0x1000u);
  EXPECT_EQ(Lines.Address(99), Lines.Lines().back().Address);
}

class CodeListingTest : public CodeLinesTest {
 protected:
  std::string List(uint32_t start, uint32_t end, const TCodeListing::TGoOn& goOn = nullptr) {
    std::FILE* out = std::tmpfile();
    // Write reads through its own callback, which takes a one-byte count and no area; the test
    // logs these reads as area 1 so they fit TRead.
    EXPECT_TRUE(TCodeListing::Write(
        out, start, end,
        [this](uint32_t address, uint8_t count, uint8_t* code) {
          Reads.push_back({1, address, count});
          Memory.Read(address, count, code);
        },
        goOn));
    // ftell after writing gives the file size, so the whole listing comes back in one fread after
    // the rewind.
    std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
    std::rewind(out);
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), out), text.size());
    std::fclose(out);
    return text;
  }
};

// An instruction that starts at the end address is listed whole; the top of
// the address space ends the listing, and so does being told to.
TEST_F(CodeListingTest, WritesOneBareLinePerInstructionUpToTheEnd) {
  Memory.Put(0x1000, {0x00, 0xCD, 0x00, 0x20});
  EXPECT_EQ(List(0x1000, 0x1001), "1000:00" + Gap(24) + "NOP\n1001:CD0020" + Gap(20) + "CALL    2000h\n");
  EXPECT_EQ(List(0xFFFFFFFE, 0xFFFFFFFF), "FFFE:00" + Gap(24) + "NOP\nFFFF:00" + Gap(24) + "NOP\n");
  std::vector<uint32_t> told;
  // goOn gets the address after each listed instruction, here 101h, 102h and 103h, and the listing
  // stops once it returns false on the third call.
  List(0x100, 0x1FF, [&told](uint32_t next) {
    told.push_back(next);
    return told.size() < 3;
  });
  EXPECT_EQ(told, (std::vector<uint32_t>{0x101, 0x102, 0x103}));
}

TEST_F(CodeListingTest, ReadsTheCodeInWindowsOfAHundredAndTwentyEightBytes) {
  for (uint32_t a = 0; a < 0x200; a += 2) Memory.Put(a, {0x18, 0x00});
  const std::string text = List(0, 0x1FF);
  // Two-byte jumps over 0 to 1FFh give 512 / 2 = 256 lines. Each window after the first starts 124
  // bytes further on, because a 128-byte window is refilled from its last four bytes.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 256);
  // A window is read again once four bytes or fewer are left in it.
  EXPECT_EQ(Reads, (std::vector<TRead>{{1, 0, 128}, {1, 124, 128}, {1, 248, 128}, {1, 372, 128}, {1, 496, 128}}));
}

}  // namespace
