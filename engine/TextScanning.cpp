/*
 * Moves a text cursor, passed by reference, past white space or to a delimiter; the searches
 * report 0 when found and -1 otherwise.
 */
#include <cstring>

#include "AsciiText.h"
#include "Utility.h"

char SkipWhiteSpace(const char*& text) {
  while (IsAsciiSpace(*text)) ++text;
  return *text;
}

int SkipToDelimiter(const char*& text, const char* set) {
  SkipWhiteSpace(text);
  // The set's order decides, not the position in the text.
  for (const char* d = set; *d; ++d) {
    if (const char* found = std::strchr(text, *d)) {
      text = found;
      return 0;
    }
  }
  text += std::strlen(text);
  return -1;
}

// The delimiter is not consumed.
int AtDelimiter(const char*& text, const char* set) {
  const char c = SkipWhiteSpace(text);
  return (c != '\0' && std::strchr(set, c)) ? 0 : -1;
}
