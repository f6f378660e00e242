#include "KeyState.h"

#include <utility>

#include "AsciiText.h"

namespace {
TKeyStateHandler& Handler() {
  static TKeyStateHandler handler;
  return handler;
}
}  // namespace

short GetAsyncKeyState(int vk) { return Handler() ? Handler()(vk) : 0; }

TKeyStateHandler SetKeyStateHandler(TKeyStateHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

short VkKeyScan(char c) {
  if (IsAsciiAlnum(c)) return static_cast<short>(AsciiUpper(c));
  return -1;
}
