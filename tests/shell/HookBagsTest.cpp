#include "shell/HookBags.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Platform.h"
#include "shell/ShellHooks.h"
#include "shell/game/GameRegistry.h"

namespace shell {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The bags join on first use; a filled hook leaves the report and the reset empties it again.
TEST(HookBags, ReportsEmptyRequiredHooksByNameAndResetsEveryBag) {
    ShellHooks& hooks = ShellHooks::instance();
    GameRegistry::instance();
    HookBags::resetAll();
    auto empty = HookBags::emptyRequired();
    EXPECT_TRUE(contains(empty, "ShellHooks.switchScene"));
    EXPECT_TRUE(contains(empty, "GameRegistry.modules"));
    EXPECT_FALSE(contains(empty, "ShellHooks.playClickSound")) << "an optional hook is not reported";

    hooks.switchScene = [](int) {};
    EXPECT_FALSE(contains(HookBags::emptyRequired(), "ShellHooks.switchScene"));
    HookBags::resetAll();
    EXPECT_FALSE(hooks.switchScene);
    EXPECT_TRUE(contains(HookBags::emptyRequired(), "ShellHooks.switchScene"));
}

}  // namespace
}  // namespace shell
