/*
 * Tracks progress deadlines and the abort key of a long operation. Report pushes the deadline
 * ProgressInterval ahead.
 */
#include "LongOperation.h"

#include "KeyState.h"
#include "MainFormMessages.h"
#include "TickCount.h"

TLongOperation::TLongOperation(int abortKey, TDue due)
    : AbortKey(abortKey), DueWhen(due), Deadline(GetTickCount() + ProgressInterval) {}

// Mask 0x8001 counts a key held down or a key pressed since the last look.
bool TLongOperation::KeyPressed() const { return (GetAsyncKeyState(AbortKey) & 0x8001) != 0; }

bool TLongOperation::Due() const {
  // Signed, so that the deadline holds across the wrap of the tick count.
  const auto late = static_cast<int32_t>(GetTickCount() - Deadline);
  return DueWhen == TDue::Reached ? late >= 0 : late > 0;
}

void TLongOperation::Report(const std::string& text) {
  SendStatusText(text);
  Deadline = GetTickCount() + ProgressInterval;
}

bool TLongOperation::StopAtDeadline(const std::function<std::string()>& text) {
  if (!Due()) return false;
  if (KeyPressed()) return true;
  Report(text());
  return false;
}
