/*
 * Reads key state through the replaceable hook, 0 without a handler. Letters and digits map to
 * their upper-case codes, so 'a' gives 'A', while '-' gives -1.
 */
#include "KeyState.h"

#include "AsciiText.h"

TKeyStateHook& KeyStateHook() {
  static TKeyStateHook hook;
  return hook;
}

short GetAsyncKeyState(int vk) {
  const TKeyStateHook::THandler& handler = KeyStateHook().Get();
  return handler ? handler(vk) : 0;
}

short VkKeyScan(char c) {
  if (IsAsciiAlnum(c)) return static_cast<short>(AsciiUpper(c));
  return -1;
}
