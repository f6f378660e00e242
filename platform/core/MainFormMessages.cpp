/*
 * Sends messages to the main window through a replaceable hook, returning 0 without a handler, and
 * routes quit requests through their own hook. The text messages pass a pointer that is valid only
 * during the call.
 */
#include "MainFormMessages.h"

TMainFormHook& MainFormHook() {
  static TMainFormHook hook;
  return hook;
}

TQuitHook& QuitHook() {
  static TQuitHook hook;
  return hook;
}

LRESULT SendToMainForm(unsigned msg, WPARAM wParam, LPARAM lParam) {
  const TMainFormHandler& handler = MainFormHook().Get();
  return handler ? handler(msg, wParam, lParam) : 0;
}

LRESULT SendBeginBusy(const std::string& text) {
  return SendToMainForm(UM_BEGINBUSY, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT SendStatusText(const std::string& text) {
  return SendToMainForm(UM_STATUSTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A receiver gets "" for lParam 0, never null.
const char* MessageText(LPARAM lParam) { return lParam ? reinterpret_cast<const char*>(lParam) : ""; }

void PostQuitMessage(int exitCode) {
  if (const TQuitHandler& handler = QuitHook().Get()) handler(exitCode);
}
