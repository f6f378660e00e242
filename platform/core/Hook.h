#pragma once
#include <functional>
#include <utility>

// A replaceable handler behind one of the program's entry points (message
// boxes, dialogs, the abort keys, messages to the main window): the GUI puts
// the real one in at start-up, tests put their own in its place. Empty means
// no handler; each entry point says what it does then.
template <class Signature>
class THook {
 public:
  using THandler = std::function<Signature>;

  // Installs a handler for as long as it lives, then puts back the one it
  // replaced, also when a test fails half-way or throws. Guards nest as
  // scopes and members do: each one ends before the one it replaced.
  class [[nodiscard]] TGuard {
   public:
    TGuard(THook& hook, THandler handler) : Hook(hook), Previous(hook.Set(std::move(handler))) {}
    ~TGuard() { Hook.Set(std::move(Previous)); }
    TGuard(const TGuard&) = delete;
    TGuard& operator=(const TGuard&) = delete;

   private:
    THook& Hook;
    THandler Previous;
  };

  // Installs a handler (empty: none) and returns the one it replaces.
  THandler Set(THandler handler) { return std::exchange(Handler, std::move(handler)); }
  const THandler& Get() const { return Handler; }

 private:
  THandler Handler;
};
