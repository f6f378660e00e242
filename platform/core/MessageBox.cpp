/*
 * Shows message boxes through a replaceable hook, with null texts passed on as "". Without a
 * handler the text goes to stderr and IDOK is returned.
 */
#include "MessageBox.h"

#include <cstdio>

TMessageBoxHook& MessageBoxHook() {
  static TMessageBoxHook hook;
  return hook;
}

int MessageBox(const char* text, const char* caption, unsigned flags) {
  if (const TMessageBoxHandler& handler = MessageBoxHook().Get())
    return handler(text ? text : "", caption ? caption : "", flags);
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  return IDOK;
}
