#include "KeyState.h"

#include <cctype>

TKeyStateHook& KeyStateHook() {
  static TKeyStateHook hook;
  return hook;
}

short GetAsyncKeyState(int vk) {
  const TKeyStateHook::THandler& handler = KeyStateHook().Get();
  return handler ? handler(vk) : 0;
}

short VkKeyScan(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (std::isalnum(u)) return static_cast<short>(std::toupper(u));
  return -1;
}
