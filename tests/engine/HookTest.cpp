#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Hook.h"

namespace {

using TNumberHook = THook<int()>;

TNumberHook::THandler Number(int n) {
  return [n] { return n; };
}

// The number the installed handler answers with, 0 without one.
int Answer(const TNumberHook& hook) { return hook.Get() ? hook.Get()() : 0; }

struct HookCase {
  const char* Name;
  // Runs with handler 1 installed and notes what answers on the way.
  std::function<void(TNumberHook& hook, std::vector<int>& seen)> Run;
  std::vector<int> Seen;
};

TEST(Hook, GuardsPutBackTheHandlerTheyReplaced) {
  using TGuard = TNumberHook::TGuard;
  const HookCase cases[] = {
      {"one guard",
       [](TNumberHook& hook, std::vector<int>& seen) {
         const TGuard guard(hook, Number(2));
         seen.push_back(Answer(hook));
       },
       {2}},
      {"nested guards end in turn",
       [](TNumberHook& hook, std::vector<int>& seen) {
         const TGuard outer(hook, Number(2));
         {
           const TGuard inner(hook, Number(3));
           seen.push_back(Answer(hook));
         }
         seen.push_back(Answer(hook));
       },
       {3, 2}},
      {"an empty handler",
       [](TNumberHook& hook, std::vector<int>& seen) {
         const TGuard guard(hook, nullptr);
         seen.push_back(Answer(hook));
       },
       {0}},
      {"a handler set under a guard goes with it",
       [](TNumberHook& hook, std::vector<int>& seen) {
         const TGuard guard(hook, nullptr);
         hook.Set(Number(5));
         seen.push_back(Answer(hook));
       },
       {5}},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNumberHook hook;
    EXPECT_FALSE(hook.Set(Number(1)));
    std::vector<int> seen;
    c.Run(hook, seen);
    EXPECT_EQ(seen, c.Seen);
    const TNumberHook::THandler left = hook.Set(nullptr);
    ASSERT_TRUE(left);
    EXPECT_EQ(left(), 1);
  }
}

}  // namespace
