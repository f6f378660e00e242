/*
 * Checks the engine's text parsers against tables of cases: single operands, whole expressions,
 * narrowed results, operator and delimiter scanning, area-qualified addresses, and ParseArgs,
 * which packs an answer into a record according to a format string. Each case pairs an input with
 * a return code and, on success, with the expected value or record bytes. The codes are 0 for
 * success, -1 for bad syntax or range, -2 for an unknown name and 1 for missing input. Message
 * boxes are recorded rather than shown, so a case also fixes which error text the user would see.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "MessageBoxRecorder.h"
#include "Symbols.h"
#include "Tgtz80.h"
#include "Utility.h"

namespace {

// The engine with a small symbol table, decimal default radix and recorded
// message boxes.
class ParserTest : public EngineFixture {
 protected:
  // Points the global symbol table at the fixture's own table, so names in the cases resolve to
  // the values added here; TearDown puts the saved pointer back.
  void SetUp() override {
    EngineFixture::SetUp();
    SavedSymbols = TheSymbols;
    TheSymbols = &Symbols;
    AddSymbol("main", 0x1234);
    AddSymbol("count", 5);
    AddSymbol("_start", 0x100);
    SetDefaultRadix('D');
  }
  // The radix is reset because the number cases leave it at whatever their last case chose.
  void TearDown() override {
    SetDefaultRadix('D');
    TheSymbols = SavedSymbols;
    EngineFixture::TearDown();
  }
  void AddSymbol(const char* name, uint32_t value) {
    TSymbolRecord s{};
    s.Attributes = 1;
    s.Value = value;
    std::snprintf(s.Name, sizeof s.Name, "%s", name);
    Symbols.Add(&s);
  }
  // Every recorded box must be a stop-icon box captioned "Error", so a case only has to name the
  // text.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : Recorder.Messages) {
      EXPECT_EQ(m.Caption, "Error");
      EXPECT_EQ(m.Flags, MB_ICONSTOP);
      texts.push_back(m.Text);
    }
    return texts;
  }

  TSymbols Symbols;
  TSymbols* SavedSymbols = nullptr;
  TMessageBoxRecorder Recorder;
};

struct NumberCase {
  char radix;
  const char* text;
  int result;
  uint32_t value;
};

TEST_F(ParserTest, Numbers) {
  // Suffixes override the default radix: "10H" is 16 under D and "1B" is 1 under H, so "0AB" under
  // H fails as a binary "0A". A leading letter makes the text a symbol name, so "FFH" is an
  // unknown name while "0FFH" is 255. Values wrap modulo 2 to the 32: "-5" is 0xFFFFFFFB and
  // "4294967296" is 0. Names match case-sensitively, and a trailing blank is not trimmed.
  const NumberCase cases[] = {
      {'D', "10", 0, 10},          {'H', "10", 0, 16},          {'D', "10H", 0, 16},        {'H', "10h", 0, 16},
      {'D', "101B", 0, 5},         {'H', "1B", 0, 1},           {'H', "12D", 0, 12},        {'D', "17O", 0, 15},
      {'O', "17", 0, 15},          {'B', "101", 0, 5},          {'D', "0FFH", 0, 255},      {'H', "0ff", 0, 255},
      {'D', " + 7", 0, 7},         {'D', "-5", 0, 0xFFFFFFFB},  {'D', "- 5", 0, 0xFFFFFFFB}, {'D', "4294967296", 0, 0},
      {'D', "0x10", -1, 0},        {'H', "0AB", -1, 0},         {'D', "8O", -1, 0},         {'B', "102", -1, 0},
      {'D', "12a", -1, 0},         {'D', "1 2", -1, 0},         {'D', "FFH", -2, 0},        {'D', "main", 0, 0x1234},
      {'D', "-main", 0, 0xFFFFEDCC}, {'D', "+count", 0, 5},     {'D', "Main", -2, 0},       {'D', "nosuch", -2, 0},
      {'D', "", -2, 0},            {'D', "main ", -2, 0},
  };
  for (const auto& c : cases) {
    SetDefaultRadix(c.radix);
    uint32_t value = 0;
    EXPECT_EQ(ParseNumber(c.text, value), c.result) << c.radix << " " << c.text;
    if (c.result == 0) {
      EXPECT_EQ(value, c.value) << c.radix << " " << c.text;
    }
  }
  EXPECT_TRUE(Recorder.Messages.empty());
}

TEST_F(ParserTest, Expressions) {
  // "*" and "/" bind tighter than "+" and "-", and all are left-associative, so "2*3/4" is 6/4,
  // truncated to 1. Arithmetic is unsigned 32-bit: "-6/2" halves 0xFFFFFFFA to 0x7FFFFFFD, and
  // 0xFFFFFFFF squared is 1. Text after a complete expression ends it ("5 xyz" is 5). Division by
  // zero gives -1, and empty input or "()" gives 1.
  const NumberCase cases[] = {
      {'D', "2+3*4", 0, 14},
      {'D', "(2+3)*4", 0, 20},
      {'D', "7/2", 0, 3},
      {'D', "-6/2", 0, 0x7FFFFFFD},
      {'D', "5+", 0, 5},
      {'D', "5*", 0, 0},
      {'D', "5+3-", 1, 0},
      {'D', "", 1, 0},
      {'D', "   ", 1, 0},
      {'D', "5 xyz", 0, 5},
      {'D', "8/2/2", 0, 2},
      {'D', "8/2*2", 0, 8},
      {'D', "2*3/4", 0, 1},
      {'D', "1+2*3-4/2", 0, 5},
      {'D', "2 + 3 * 4", 0, 14},
      {'D', "5\t+3", -1, 0},
      {'D', "5 \t+\t3", 0, 8},
      {'D', "2+-3", 0, 0xFFFFFFFF},
      {'D', "((1+2)*(3+4))", 0, 21},
      {'D', "(1+2", -1, 0},
      {'D', "()", 1, 0},
      {'D', "5++", 0, 6},
      {'D', "5--", 0, 4},
      {'D', "5++ +2", 0, 8},
      {'D', "5+=3", 0, 5},
      {'D', "6*=2", 0, 12},
      {'D', "7/=2", 0, 3},
      {'D', "10/0", -1, 0},
      {'D', "10/(2-2)", -1, 0},
      {'D', "4294967295+2", 0, 1},
      {'D', "0FFFFFFFFH*0FFFFFFFFH", 0, 1},
      {'D', "main+1", 0, 0x1235},
      {'D', "count*count", 0, 25},
      {'D', "main+nosuch", -2, 0},
      {'D', "2*x", -2, 0},
      {'D', "0x10+1", -1, 0},
      {'H', "10+10", 0, 32},
      {'H', "10+10D", 0, 26},
  };
  for (const auto& c : cases) {
    SetDefaultRadix(c.radix);
    uint32_t value = 0;
    EXPECT_EQ(EvalString(c.text, value), c.result) << c.text;
    if (c.result == 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// EvalExpression moves the caller's pointer past what it consumed, including the blank before
// "rest"; on failure the pointer and the value stay as they were.
TEST_F(ParserTest, ExpressionLeavesTheTextAfterWhatItUsed) {
  const char* text = "12+3 rest";
  uint32_t value = 0;
  ASSERT_EQ(EvalExpression(text, value), 0);
  EXPECT_EQ(value, 15u);
  EXPECT_STREQ(text, "rest");
  uint32_t untouched = 77;
  const char* bad = "zz";
  EXPECT_EQ(EvalExpression(bad, untouched), -2);
  EXPECT_STREQ(bad, "zz");
  EXPECT_EQ(untouched, 77u);
}

// Operands stop at 255 characters: "0" plus 254 zeros parses, while "0" plus 255 ones fails.
// Inside brackets, 255 ones pass and 256 fail. Nesting 100 deep passes and 200 deep fails, 100000
// open brackets must return -1, and a null text gives -1.
TEST_F(ParserTest, OverlongTextsFailInsteadOfOverrunning) {
  uint32_t value = 0;
  const std::string digits(255, '1');
  EXPECT_EQ(EvalString(("0" + std::string(254, '0') + "+1").c_str(), value), 0);
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(EvalString(("0" + digits).c_str(), value), -1);  // a 256-character operand
  EXPECT_EQ(EvalString(("(" + std::string(255, '1') + ")").c_str(), value), 0);
  EXPECT_EQ(EvalString(("(" + std::string(256, '1') + ")").c_str(), value), -1);
  EXPECT_EQ(EvalString(("(" + std::string(300, '1') + ")").c_str(), value), -1);
  EXPECT_EQ(EvalString((std::string(200, '(') + "1" + std::string(200, ')')).c_str(), value), -1);
  EXPECT_EQ(EvalString((std::string(100, '(') + "1" + std::string(100, ')')).c_str(), value), 0);
  EXPECT_EQ(EvalString(std::string(100000, '(').c_str(), value), -1);
  EXPECT_EQ(EvalString(std::string(5000, '+').c_str(), value), -2);
  EXPECT_EQ(EvalString(nullptr, value), -1);
}

// Both functions evaluate in 32 bits and keep the low 16 or 8 bits. Empty text returns 1 and
// leaves the output unchanged.
TEST_F(ParserTest, WordAndByteKeepTheLowBits) {
  uint16_t w = 0;
  uint8_t b = 0;
  EXPECT_EQ(EvalWord("12345H", w), 0);
  EXPECT_EQ(w, 0x2345);
  EXPECT_EQ(EvalByte("1FFH", b), 0);
  EXPECT_EQ(b, 0xFF);
  w = 9;
  EXPECT_EQ(EvalWord("", w), 1);
  EXPECT_EQ(w, 9);
}

TEST_F(ParserTest, OperatorsAndDelimiters) {
  const struct {
    const char* text;
    uint8_t code;
    const char* after;
  } ops[] = {{" +x", OP_ADD, "x"},       {"++x", OP_INCREMENT, "x"}, {"+=x", OP_ADD_ASSIGN, "x"},
             {"-x", OP_SUBTRACT, "x"},   {"--x", OP_DECREMENT, "x"}, {"-=x", OP_SUBTRACT_ASSIGN, "x"},
             {"*x", OP_MULTIPLY, "x"},   {"*=x", OP_MULTIPLY_ASSIGN, "x"}, {"/x", OP_DIVIDE, "x"},
             {"/=x", OP_DIVIDE_ASSIGN, "x"}, {"  x", OP_NONE, "x"},  {"", OP_NONE, ""}};
  // ReadOperator skips white space and reads two-character operators such as "+=" and "--" as one.
  // It stores the code through its reference as well as returning it, and leaves the pointer after
  // what it read, even when it finds OP_NONE.
  for (const auto& o : ops) {
    const char* p = o.text;
    uint8_t code = 99;
    EXPECT_EQ(ReadOperator(p, code), o.code) << o.text;
    EXPECT_EQ(code, o.code);
    EXPECT_STREQ(p, o.after) << o.text;
  }
  // ApplyOperator returns the left value for OP_ADD_ASSIGN and OP_NONE, and returns 0 when
  // dividing by zero.
  EXPECT_EQ(ApplyOperator(7, OP_ADD_ASSIGN, 9), 7u);
  EXPECT_EQ(ApplyOperator(7, OP_NONE, 9), 7u);
  EXPECT_EQ(ApplyOperator(7, OP_DIVIDE, 0), 0u);

  const char* p = "  a;b,c";
  EXPECT_EQ(SkipToDelimiter(p, ",;"), 0);  // the set's order wins over the position
  EXPECT_STREQ(p, ",c");
  // When no delimiter of the set occurs anywhere, SkipToDelimiter returns -1 and leaves the
  // pointer at the end of the text.
  p = " abc";
  EXPECT_EQ(SkipToDelimiter(p, ",;"), -1);
  EXPECT_STREQ(p, "");
  // AtDelimiter only skips white space and then tests the next character, so blanks alone give -1.
  // SkipWhiteSpace counts tab and newline as white space.
  p = "  ,x";
  EXPECT_EQ(AtDelimiter(p, ",;"), 0);
  EXPECT_STREQ(p, ",x");
  p = "   ";
  EXPECT_EQ(AtDelimiter(p, ",;"), -1);
  p = "\t\n x";
  EXPECT_EQ(SkipWhiteSpace(p), 'x');
}

struct AddressCase {
  const char* text;
  int result;
  uint8_t area;
  uint32_t address;
  const char* message;  // null: none
};

TEST_F(ParserTest, Addresses) {
  // Area names ignore case: UNTP is 0, CODE 1, DATA 2, IO 8 and AUTO 9, and a P prefix adds 0x80.
  // A named area keeps 24 address bits (PCODE:12345678H gives 0x345678), and a bare "12345H"
  // becomes 1:0x2345. The "bank,offset" form puts the bank above the offset, so "3,1234H" is
  // 0x31234. A bad or empty area name, or a blank before the colon, shows "Incorrect area field";
  // other failures show "Incorrect address".
  const AddressCase cases[] = {
      {"DATA:100", 0, 2, 100, nullptr},
      {"PCODE:8000H", 0, 0x81, 0x8000, nullptr},
      {"code:10", 0, 1, 10, nullptr},
      {"  CODE:10", 0, 1, 10, nullptr},
      {"UNTP:1", 0, 0, 1, nullptr},
      {"PUNTP:1", 0, 0x80, 1, nullptr},
      {"IO:5", 0, 8, 5, nullptr},
      {"io:10h", 0, 8, 0x10, nullptr},
      {"auto:5", 0, 9, 5, nullptr},
      {"PDATA:123456H", 0, 0x82, 0x123456, nullptr},
      {"PCODE:12345678H", 0, 0x81, 0x345678, nullptr},
      {"12345H", 0, 1, 0x2345, nullptr},
      {"3,1234H", 0, 1, 0x31234, nullptr},
      {"DATA:2,0FFFFH", 0, 2, 0x2FFFF, nullptr},
      {"main", 0, 1, 0x1234, nullptr},
      {"XYZ:1", -1, 0, 0, "Incorrect area field"},
      {"DATA :1", -1, 0, 0, "Incorrect area field"},
      {":1", -1, 0, 0, "Incorrect area field"},
      {"DATA:", 1, 0, 0, "Incorrect address"},
      {"", 1, 0, 0, "Incorrect address"},
      {"nosuch", -2, 0, 0, "Incorrect address"},
      {"x,5", -2, 0, 0, "Incorrect address"},
      {",5", 1, 0, 0, "Incorrect address"},
      {"0x10", -1, 0, 0, "Incorrect address"},
  };
  for (const auto& c : cases) {
    Recorder.Messages.clear();
    uint8_t area = 0xEE;
    uint32_t address = 0xEEEE;
    // The last argument 1 asks for error boxes. Area and address are preset to 0xEE and 0xEEEE, so
    // a success that left them unset is caught.
    EXPECT_EQ(ParseAddress(c.text, area, address, 1), c.result) << c.text;
    if (c.result == 0) {
      EXPECT_EQ(area, c.area) << c.text;
      EXPECT_EQ(address, c.address) << c.text;
    }
    EXPECT_EQ(Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.text;
  }
}

// With 0, the same failures keep their codes but show nothing; a 300-character area name fails as
// a bad area in both modes.
TEST_F(ParserTest, AddressErrorsAreSilentWithoutReport) {
  uint8_t area = 0;
  uint32_t address = 0;
  EXPECT_EQ(ParseAddress("XYZ:1", area, address, 0), -1);
  EXPECT_EQ(ParseAddress("DATA:", area, address, 0), 1);
  EXPECT_EQ(ParseAddress(std::string(300, 'A').append(":1").c_str(), area, address, 0), -1);
  EXPECT_TRUE(Recorder.Messages.empty());
  EXPECT_EQ(ParseAddress(std::string(300, 'A').append(":1").c_str(), area, address, 1), -1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Incorrect area field"});
}

struct ArgsCase {
  const char* format;
  const char* answer;
  int result;
  std::vector<uint8_t> bytes;  // the record's start
  const char* message;         // null: none
};

// The buffer is filled with 0xEE so that bytes ParseArgs should not touch stay visible. Capacity
// is the record size given to ParseArgs, which the overflow cases shrink to 8.
void CheckArgs(const std::vector<ArgsCase>& cases, TMessageBoxRecorder& recorder, size_t capacity = 64) {
  for (const auto& c : cases) {
    recorder.Messages.clear();
    std::vector<uint8_t> out(capacity, 0xEE);
    EXPECT_EQ(ParseArgs(c.format, c.answer, out.data(), out.size()), c.result) << c.format << " | " << c.answer;
    if (c.result == 0) {
      EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + c.bytes.size()), c.bytes)
          << c.format << " | " << c.answer;
    }
    std::vector<std::string> texts;
    for (const auto& m : recorder.Messages) {
      EXPECT_EQ(m.Caption, "Error");
      EXPECT_EQ(m.Flags, MB_ICONSTOP);
      texts.push_back(m.Text);
    }
    EXPECT_EQ(texts, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.format << " | " << c.answer;
  }
}

TEST_F(ParserTest, ArgumentLists) {
  // Items pack in host order: B is one byte, W two and D four; A is an area byte then a four-byte
  // address; S is a NUL-terminated string; and a bracketed list gives the 1-based index of the
  // word matched by prefix. So "A,D" on "DATA:100,20" gives 2, then 100 in four bytes, then 20. In
  // the answer, "." also separates items, an X in the format skips one answer item, and text after
  // the last item is ignored.
  CheckArgs(
      {
          {"A,D", "DATA:100,20", 0, {2, 100, 0, 0, 0, 20, 0, 0, 0}, nullptr},
          {"A,W", "PCODE:8000H,1234H", 0, {0x81, 0, 0x80, 0, 0, 0x34, 0x12}, nullptr},
          {"D,A,D", "1.CODE:2,3", 0, {1, 0, 0, 0, 1, 2, 0, 0, 0, 3, 0, 0, 0}, nullptr},
          {"B", "0FFH", 0, {0xFF}, nullptr},
          {"B", "256", -1, {}, "Value out of range"},
          {"W", "65536", -1, {}, "Value out of range"},
          {"W", "65535", 0, {0xFF, 0xFF}, nullptr},
          {"D", "-1", 0, {0xFF, 0xFF, 0xFF, 0xFF}, nullptr},
          {"D", "", -1, {}, "Syntax error"},
          {"D", "x", -1, {}, "Syntax error"},
          {"D,D", "1", -1, {}, "Syntax error"},
          {"A", "", 1, {}, "Incorrect address"},
          {"A,D", "FOO:1,2", -1, {}, "Incorrect area field"},
          {"A,D", "nosuch,2", -2, {}, "Incorrect address"},
          {"D.[H,L]", "100.h", 0, {100, 0, 0, 0, 1}, nullptr},
          {"D.[H,L]", "100,L", 0, {100, 0, 0, 0, 2}, nullptr},
          {"D.[H,L]", "100.HELLO", 0, {100, 0, 0, 0, 1}, nullptr},
          {"D.[H,L]", "100", 0, {100, 0, 0, 0, 2}, nullptr},
          {"D.[H,L]", "100.x", 0, {100, 0, 0, 0, 2}, nullptr},
          {"[AB,CD]", "a", 0, {2}, nullptr},
          {"[H,L,]", "x", 0, {0}, nullptr},
          {"[H,L,]", "l", 0, {2}, nullptr},
          {"D X D", "1,2,3", 0, {1, 0, 0, 0, 3, 0, 0, 0}, nullptr},
          {"D", "7,rest is ignored", 0, {7, 0, 0, 0}, nullptr},
          {"S", "   hello, world.", 0, {'h', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '.', 0}, nullptr},
          {"D,S", "1,", 0, {1, 0, 0, 0, 0}, nullptr},
      },
      Recorder);
}

TEST_F(ParserTest, Patterns) {
  // P stores a four-byte length and then the bytes of a quoted string, of one character after a
  // single quote, of a braced list or of one bare value. Under PW and PD, numbers take two or four
  // bytes while quoted characters keep one, so {1234H, 'z'} has length 3. Some out-of-range
  // values, such as 300 inside braces, fail with no message box.
  CheckArgs(
      {
          {"P", "\"AB\"", 0, {2, 0, 0, 0, 0x41, 0x42}, nullptr},
          {"P", "  \"a,b.\" tail", 0, {4, 0, 0, 0, 'a', ',', 'b', '.'}, nullptr},
          {"P", "\"\"", 0, {0, 0, 0, 0}, nullptr},
          {"P", "\"AB", -1, {}, "Undelimited string"},
          {"P", "'x", 0, {1, 0, 0, 0, 'x'}, nullptr},
          {"P", "' ", 0, {1, 0, 0, 0, ' '}, nullptr},
          {"P", "  '", -1, {}, "Syntax error"},
          {"P", "{1, '}", -1, {}, "Syntax error"},
          {"A,D,P", "100H,4,'", -1, {}, "Syntax error"},
          {"P", "{1, 2, 'a', 255}", 0, {4, 0, 0, 0, 1, 2, 'a', 255}, nullptr},
          {"P", "{1, 2, 'a', 300}", -1, {}, nullptr},
          {"P", "{1,2", -1, {}, "Undelimited array"},
          {"P", "{1,,2}", -1, {}, "Syntax error"},
          {"P", "{}", -1, {}, "Syntax error"},
          {"P", "300", -1, {}, "Value out of range"},
          {"P", "", -1, {}, "Syntax error"},
          {"PB", "7", 0, {1, 0, 0, 0, 7}, nullptr},
          {"PW", "{0x1234}", -1, {}, "Syntax error"},
          {"PW", "{1234H}", 0, {2, 0, 0, 0, 0x34, 0x12}, nullptr},
          {"PW", "{1234H, 'z'}", 0, {3, 0, 0, 0, 0x34, 0x12, 'z'}, nullptr},
          {"PW", "{70000}", -1, {}, nullptr},
          {"PW", "70000", -1, {}, nullptr},
          {"PD", "12345678H", 0, {4, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}, nullptr},
          {"A,D,P", "DATA:10,3,{1,2,3}", 0, {2, 10, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3}, nullptr},
      },
      Recorder);
}

TEST_F(ParserTest, PatternsTakeTheTargetByteOrder) {
  // With LittleEndian cleared, pattern values are stored big-endian, so 1234H becomes 12 34.
  TheCpu->LittleEndian = 0;
  CheckArgs(
      {
          {"PW", "{1234H}", 0, {2, 0, 0, 0, 0x12, 0x34}, nullptr},
          {"PD", "12345678H", 0, {4, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}, nullptr},
          {"W", "1234H", 0, {0x34, 0x12}, nullptr},  // plain items stay in host order
      },
      Recorder);
}

TEST_F(ParserTest, ItemsThatDoNotFitTheRecordAreRefused) {
  // With an 8-byte record, four quoted characters fill it exactly (4 + 4) and five overflow. D,D,B
  // needs 9 bytes, and S needs room for its NUL, so seven characters fit and eight do not.
  CheckArgs(
      {
          {"P", "\"ABCD\"", 0, {4, 0, 0, 0, 'A', 'B', 'C', 'D'}, nullptr},
          {"P", "\"ABCDE\"", -1, {}, "Value out of range"},
          {"PD", "{1,2}", -1, {}, "Value out of range"},
          {"D,D,B", "1,2,3", -1, {}, "Value out of range"},
          {"S", "12345678", -1, {}, "Value out of range"},
          {"S", "1234567", 0, {'1', '2', '3', '4', '5', '6', '7', 0}, nullptr},
      },
      Recorder, 8);
  // With room to spare, S still keeps only the first 80 characters. A record of 4 + 128 bytes
  // takes a pattern of 127 quoted characters but not one of 129.
  std::vector<uint8_t> big(200);
  EXPECT_EQ(ParseArgs("S", std::string(500, 'q').c_str(), big.data(), big.size()), 0);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(big.data())), 80u);
  EXPECT_EQ(ParseArgs("P", ("\"" + std::string(127, 'q') + "\"").c_str(), big.data(), 4 + 128), 0);
  EXPECT_EQ(ParseArgs("P", ("\"" + std::string(129, 'q') + "\"").c_str(), big.data(), 4 + 128), -1);
}

}  // namespace
