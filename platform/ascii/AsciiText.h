#pragma once
// Letter case and character classes as the C locale has them. The toolkit sets
// the C library's locale from the user's environment, and <cctype> and
// strcasecmp follow it: in Turkish toupper('i') is no 'I', and in a
// single-byte locale bytes from 80h on are letters. Typed text, file text and
// names go through these instead, so they read the same in every locale.
#include <cstddef>
#include <string_view>

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiAlnum(char c) { return IsAsciiDigit(c) || IsAsciiUpper(c) || IsAsciiLower(c); }
// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr char AsciiUpper(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

constexpr bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// The order of two NUL-terminated texts by their bytes, lower-case letters
// taken as upper case: below, at or above 0.
constexpr int CompareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int d = static_cast<unsigned char>(AsciiUpper(*a)) - static_cast<unsigned char>(AsciiUpper(*b));
    if (d != 0 || *a == '\0') return d;
  }
}
