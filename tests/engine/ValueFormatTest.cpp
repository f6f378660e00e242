/*
 * Tests FormatValue, which renders raw bytes as text into a bounded buffer. It follows a
 * descriptor of "%<size><type>" items, braces, brackets and literal text, in little or big byte
 * order. The tests also cover TByteStream's little-endian reads. The Format helper calls
 * FormatValue and checks both the text and the returned length, so each table row only has to give
 * the expected string. Float output is compared with printf in the C locale rather than with fixed
 * strings.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

#include "Utility.h"

namespace {

// Checked at compile time, so Swap16 and Swap32 must be usable in constant expressions.
static_assert(Swap16(0x1234) == 0x3412);
static_assert(Swap32(0x12345678) == 0x78563412);

// Passed straight through as FormatValue's order argument; with LITTLE the first byte is least
// significant, so {0x34, 0x12} as "%2h" reads 0x1234.
constexpr uint8_t LITTLE = 1;
constexpr uint8_t BIG = 0;

std::string Format(const char* descriptor, const std::vector<uint8_t>& data, uint8_t order = LITTLE,
                   size_t capacity = 256) {
  // One '#' more than FormatValue is given: out[capacity] is a sentinel that must survive, and the
  // text must be NUL-terminated within the first capacity chars for the std::string below.
  std::vector<char> out(capacity + 1, '#');
  const int n = FormatValue(out.data(), capacity, descriptor, data.data(), data.size(), order);
  EXPECT_EQ(out[capacity], '#') << descriptor;  // nothing beyond the capacity
  std::string text(out.data());
  // The return value counts the characters written, without the terminator.
  EXPECT_EQ(static_cast<size_t>(n), text.size()) << descriptor;
  return text;
}

struct FormatCase {
  const char* descriptor;
  std::vector<uint8_t> data;
  uint8_t order;
  const char* text;
};

TEST(FormatValueTest, Items) {
  // Worked examples: "%3h" over {1,2,3} little-endian gives 0x030201. A one-byte "s" or "u" shows
  // as a quoted character. "%3s" 0xFFFFFF gives 16777215, not -1. Bytes outside printable ASCII,
  // and a "%2c" whose high byte is set (0x141), become "\d" plus the decimal code. An 8-byte "h",
  // a 2-byte "?" or "d" and a 9-byte "h" give no text, yet a comma still follows before the next
  // item. Literal text is copied, with a comma after each item ("n=5,;").
  const FormatCase cases[] = {
      {"%1h", {0x0A}, LITTLE, "0x0A"},
      {"%2h", {0x34, 0x12}, LITTLE, "0x1234"},
      {"%2h", {0x34, 0x12}, BIG, "0x3412"},
      {"%3h", {0x01, 0x02, 0x03}, LITTLE, "0x030201"},
      {"%3h", {0x01, 0x02, 0x03}, BIG, "0x010203"},
      {"%4h", {0x78, 0x56, 0x34, 0x12}, LITTLE, "0x12345678"},
      {"%4h", {0x78, 0x56, 0x34, 0x12}, BIG, "0x78563412"},
      {"%8h", {1, 2, 3, 4, 5, 6, 7, 8}, LITTLE, ""},
      {"%1s", {0x41}, LITTLE, "'A'"},
      {"%2s", {0xFF, 0xFF}, LITTLE, "-1"},
      {"%2s", {0x80, 0x00}, BIG, "-32768"},
      {"%3s", {0xFF, 0xFF, 0xFF}, LITTLE, "16777215"},
      {"%4s", {0xFF, 0xFF, 0xFF, 0xFF}, LITTLE, "-1"},
      {"%1u", {0x7E}, LITTLE, "'~'"},
      {"%2u", {0xFF, 0xFF}, LITTLE, "65535"},
      {"%4u", {0xFF, 0xFF, 0xFF, 0xFF}, LITTLE, "4294967295"},
      {"%2c", {0x41, 0x00}, LITTLE, "A"},
      {"%2c", {0x41, 0x01}, LITTLE, "\\d321"},
      {"%1c", {0x5C}, LITTLE, "'\\\\'"},
      {"%1c", {0x00}, LITTLE, "'\\d0'"},
      {"%1c", {0x1F}, LITTLE, "'\\d31'"},
      {"%1c", {0x7F}, LITTLE, "'\\d127'"},
      {"%1c", {0xE9}, LITTLE, "'\\d233'"},
      {"%4f", {0x00, 0x00, 0xC0, 0x3F}, LITTLE, "1.500000"},
      {"%4f", {0x3F, 0xC0, 0x00, 0x00}, BIG, "1.500000"},
      {"%4l", {0x00, 0x00, 0x20, 0xC1}, LITTLE, "-10.000000"},
      {"%8d", {0, 0, 0, 0, 0, 0, 0xF4, 0x3F}, LITTLE, "1.250000"},
      {"%8d", {0x3F, 0xF4, 0, 0, 0, 0, 0, 0}, BIG, "1.250000"},
      {"%8D", {0, 0, 0, 0, 0, 0, 0xF4, 0x3F}, LITTLE, "1.250000"},
      {"%1?%1u", {0x00, 0x41}, LITTLE, "'A'"},
      {"%2?", {1, 2}, LITTLE, ""},
      {"%1x%1u", {1, 0x42}, LITTLE, ",'B'"},
      {"%2d", {1, 2}, LITTLE, ""},
      {"%8s", {1, 2, 3, 4, 5, 6, 7, 8}, LITTLE, ""},
      {"%9h%1h", {7}, LITTLE, ",0x07"},
      {"n=%2u;", {5, 0}, LITTLE, "n=5,;"},
  };
  // Each case uses the default capacity of 256.
  for (const auto& c : cases) EXPECT_EQ(Format(c.descriptor, c.data, c.order), c.text) << c.descriptor;
}

// What printf writes in the C locale, whatever locale the test runs under.
template <typename T>
std::string InCLocale(const char* format, T value) {
  // The C locale fixes the decimal point to '.' for this thread only; the previous locale is
  // restored and the new one freed afterwards.
  const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  const locale_t user = uselocale(c);
  // 400 is enough for DBL_MAX under "%f", which takes 316 characters.
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  uselocale(user);
  freelocale(c);
  return text;
}

template <typename T>
std::vector<uint8_t> Bytes(T value) {
  // The value's bytes in host order; the tests pair them with LITTLE.
  std::vector<uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

TEST(FormatValueTest, FloatsAreWrittenAsPrintfDoesInTheCLocale) {
  // Values near the rounding point of the sixth decimal, both zeros, a subnormal, the extremes,
  // both infinities and NaNs of either sign; every one must match printf's text exactly.
  const double values[] = {1.5,      -10.0,     0.0,      -0.0,     0.0000005, 0.0000015, 0.0000025, 1.0 / 3,
                           2.5e-7,   1e15 + 0.5, 123456789.125, FLT_MAX,  DBL_MAX,   -DBL_MAX,  DBL_TRUE_MIN,
                           INFINITY, -INFINITY, NAN,      std::copysign(NAN, -1.0)};
  for (const double v : values) {
    EXPECT_EQ(Format("%8d", Bytes(v), LITTLE, 400), InCLocale("%f", v)) << v;
    // "%8D" reads the same 8 bytes but must match "%Lf" of the value widened to long double.
    EXPECT_EQ(Format("%8D", Bytes(v), LITTLE, 400), InCLocale("%Lf", static_cast<long double>(v))) << v;
    const auto f = static_cast<float>(v);
    // The float cast may round; the expected text is printf of that float widened back to double.
    EXPECT_EQ(Format("%4f", Bytes(f), LITTLE, 400), InCLocale("%f", static_cast<double>(f))) << v;
  }
}

// Braces wrap fields as {a,b}. Brackets around one-byte chars become one double-quoted string with
// the same escapes. Brackets around other items just list them with commas, so nested char arrays
// give "\"ab\",\"cd\",". A "?" item inside braces adds no comma: {'x',3}.
TEST(FormatValueTest, StructuresAndArrays) {
  const FormatCase cases[] = {
      {"{%2s%1c}", {0xFF, 0xFF, 0x41}, LITTLE, "{-1,'A'}"},
      {"[%1c%1c%1c]", {0x48, 0x69, 0x00}, LITTLE, "\"Hi\\d0\""},
      {"[%1c%1c]", {'a', '\\'}, LITTLE, "\"a\\\\\""},
      {"[%2s%2s]", {1, 0, 2, 0}, LITTLE, "1,2"},
      {"[%2s%2s]", {0, 1, 0, 2}, BIG, "1,2"},
      {"{%2u[%1c%1c]%1h}", {7, 0, 'o', 'k', 9}, LITTLE, "{7,\"ok\",0x09}"},
      {"{%2u[%1c%1c]}", {7, 0, 'o', 'k'}, LITTLE, "{7,\"ok\"}"},
      {"[[%1c%1c][%1c%1c]]", {'a', 'b', 'c', 'd'}, LITTLE, "\"ab\",\"cd\","},
      {"[{%1u}{%1u}]", {'a', 'b'}, LITTLE, "{'a'}{'b'}"},
      {"{%1c%1?%2u}", {'x', 0xEE, 3, 0}, LITTLE, "{'x',3}"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.descriptor, c.data, c.order), c.text) << c.descriptor;
}

// Output ends at the first item that needs more bytes than remain, even inside an open brace
// ("{1,"). A "%" or "%1" without a type ends it too.
TEST(FormatValueTest, StopsBeforeAnItemBeyondTheData) {
  EXPECT_EQ(Format("%1h%2h", {1}), "0x01,");
  EXPECT_EQ(Format("{%2u%2u}", {1, 0, 2}), "{1,");
  EXPECT_EQ(Format("%8d", {1, 2, 3}), "");
  EXPECT_EQ(Format("%4u", {}), "");
  EXPECT_EQ(Format("%", {1}), "");
  EXPECT_EQ(Format("ab%1", {1}), "ab");
  char out[8] = "xxxxxxx";
  // The buffer is pre-filled, so the empty result shows the terminator is still written when data
  // is null.
  EXPECT_EQ(FormatValue(out, sizeof out, "%1h", nullptr, 4, LITTLE), 0);
  EXPECT_STREQ(out, "");
}

TEST(FormatValueTest, OutputIsCutAtItsCapacity) {
  // Capacity includes the terminator: 5 leaves room for four digits.
  EXPECT_EQ(Format("%4u", {0xFF, 0xFF, 0xFF, 0xFF}, LITTLE, 5), "4294");
  // Cut in the middle of an escape: three characters and the NUL.
  EXPECT_EQ(Format("{%1c}", {0}, LITTLE, 4), "{'\\");
  // 0x7FF0000000000000 little-endian is +infinity.
  EXPECT_EQ(Format("%8d", {0, 0, 0, 0, 0, 0, 0xF0, 0x7F}, LITTLE, 6), "inf");
  // DBL_MAX, whose "%Lf" text is 316 characters.
  EXPECT_EQ(Format("%8D", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0x7F}, LITTLE, 400).size(), 316u);
  EXPECT_EQ(Format("abc", {}, LITTLE, 1), "");
  // A long descriptor over a short buffer: every byte formatted, output bounded.
  std::string descriptor;
  // Forty DBL_MAX items would need over 12000 characters; the output must stop at 1023 plus the
  // terminator.
  for (int i = 0; i < 40; ++i) descriptor += "%8D";
  std::vector<uint8_t> data(40 * 8, 0xFF);
  // Setting bytes 6 and 7 of each 8-byte group to 0xEF, 0x7F, with the rest 0xFF, makes each group
  // DBL_MAX in little-endian order.
  for (size_t i = 6; i < data.size(); i += 8) data[i] = 0xEF, data[i + 1] = 0x7F;
  EXPECT_EQ(Format(descriptor.c_str(), data, LITTLE, 1024).size(), 1023u);
  char zero[1] = {'#'};
  // With capacity 0 nothing is written, not even a terminator.
  EXPECT_EQ(FormatValue(zero, 0, "%1h", data.data(), 1, LITTLE), 0);
  EXPECT_EQ(zero[0], '#');
}

// Words and dwords are read low byte first. Peeks leave the position alone. A read or peek that
// does not fit yields zero, moves the position to the end and marks the stream exhausted.
TEST(ByteStreamTest, ReadsLittleEndianAndStopsAtItsEnd) {
  const uint8_t bytes[] = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAA};
  TByteStream s(bytes, bytes + sizeof bytes);
  uint8_t b = 0;
  uint16_t w = 0;
  uint32_t d = 0;
  s.ReadByte(b);
  EXPECT_EQ(b, 0x01);
  EXPECT_EQ(s.PeekWord(), 0x1234);
  EXPECT_EQ(s.GetPos(), bytes + 1);
  s.ReadWord(w);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(s.PeekDword(), 0x12345678u);
  s.ReadDword(d);
  EXPECT_EQ(d, 0x12345678u);
  EXPECT_FALSE(s.Exhausted());
  // A failed peek moves the position to the end, as the GetPos check below shows.
  EXPECT_EQ(s.PeekWord(), 0);  // one byte left
  EXPECT_TRUE(s.Exhausted());
  EXPECT_EQ(s.GetPos(), bytes + sizeof bytes);

  TByteStream t(bytes, bytes + sizeof bytes);
  t.Skip(7);
  uint8_t copy[4] = {9, 9, 9, 9};
  // With one byte left, a 4-byte read copies nothing of it: the destination is zero-filled.
  t.Read(copy, 4);
  EXPECT_EQ(std::vector<uint8_t>(copy, copy + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_TRUE(t.Exhausted());
  t.ReadDword(d);
  EXPECT_EQ(d, 0u);

  TByteStream u(bytes, bytes + sizeof bytes);
  u.SetPos(bytes + 3);
  u.ReadWord(w);
  EXPECT_EQ(w, 0x5678);
  // Skipping past the end stops at the end.
  u.Skip(60000);
  EXPECT_TRUE(u.Exhausted());
  // Set back inside the buffer, an exhausted stream still peeks without moving.
  u.SetPos(bytes + 1);
  EXPECT_EQ(u.PeekWord(), 0x1234);
  // Bytes 0x34, 0x12, 0x78, 0x56 from bytes + 1 read little-endian as 0x56781234.
  EXPECT_EQ(u.PeekDword(), 0x56781234u);
  EXPECT_EQ(u.GetPos(), bytes + 1);
  TByteStream v(bytes, bytes + 4);
  // A position beyond the end is clamped to the end and exhausts the stream.
  v.SetPos(bytes + 6);
  EXPECT_TRUE(v.Exhausted());
  EXPECT_EQ(v.GetPos(), bytes + 4);
}

}  // namespace
