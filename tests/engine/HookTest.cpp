#include <gtest/gtest.h>

#include "Hook.h"

namespace {

using TNumberHook = THook<int()>;

int Answer(const TNumberHook& hook) { return hook.Get() ? hook.Get()() : 0; }

// Guards nest, an empty handler stands for none, and a handler set by hand
// under a guard goes when the guard ends.
TEST(Hook, GuardsPutBackTheHandlerTheyReplaced) {
  TNumberHook hook;
  hook.Set([] { return 1; });
  {
    const TNumberHook::TGuard outer(hook, [] { return 2; });
    {
      const TNumberHook::TGuard inner(hook, nullptr);
      EXPECT_EQ(Answer(hook), 0);
      hook.Set([] { return 3; });
    }
    EXPECT_EQ(Answer(hook), 2);
  }
  EXPECT_EQ(Answer(hook), 1);
}

}  // namespace
