/*
 * Hands a one-line query to the installed handler. Without a handler the query returns false, as
 * if cancelled.
 */
#include "InputQuery.h"

TInputQueryHook& InputQueryHook() {
  static TInputQueryHook hook;
  return hook;
}

bool InputQuery(const char* caption, const char* prompt, std::string& value, int mode) {
  const TInputQueryHandler& handler = InputQueryHook().Get();
  return handler && handler(caption, prompt, value, mode);
}
