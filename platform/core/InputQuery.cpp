#include "InputQuery.h"

#include <utility>

TInputQueryHook& InputQueryHook() {
  static TInputQueryHook hook;
  return hook;
}

bool InputQuery(const char* caption, const char* prompt, std::string& value, int mode) {
  const TInputQueryHandler& handler = InputQueryHook().Get();
  return handler && handler(caption, prompt, value, mode);
}

TInputQueryHandler SetInputQueryHandler(TInputQueryHandler handler) {
  return InputQueryHook().Set(std::move(handler));
}
