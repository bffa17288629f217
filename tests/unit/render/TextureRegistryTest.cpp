/*
 * Pins down the handle rules of TextureRegistry: numbering starts at 1, rises by one per add, and
 * a removed handle is not reused.
 */
#include "render/TextureRegistry.h"

#include <gtest/gtest.h>

namespace {
TEST(TextureRegistry, HandlesCountUpFromOne)
{
    TextureRegistry registry;
    const auto first = registry.add({11, 64, 64, 1.0f, 1.0f});
    const auto second = registry.add({12, 64, 64, 1.0f, 1.0f});
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, first + 1);
    // ASSERT ends the test here on null, so the next line cannot dereference a null pointer.
    ASSERT_NE(registry.find(second), nullptr);
    EXPECT_EQ(registry.find(second)->object, 12u);
}

TEST(TextureRegistry, DeletedHandleIsNeverHandedOutAgain)
{
    TextureRegistry registry;
    const auto first = registry.add({11, 1, 1, 1.0f, 1.0f});
    const auto second = registry.add({12, 1, 1, 1.0f, 1.0f});
    EXPECT_TRUE(registry.remove(first));
    EXPECT_EQ(registry.find(first), nullptr);
    // Handles 1 and 2 are already issued, so this add must yield 3 rather than refill the freed 1.
    EXPECT_EQ(registry.add({13, 1, 1, 1.0f, 1.0f}), second + 1);
    // Even the most recent handle, freed at once, stays retired.
    const auto latest = registry.add({14, 1, 1, 1.0f, 1.0f});
    EXPECT_TRUE(registry.remove(latest));
    EXPECT_EQ(registry.add({15, 1, 1, 1.0f, 1.0f}), latest + 1);
}

TEST(TextureRegistry, UnknownHandlesChangeNothing)
{
    TextureRegistry registry;
    registry.add({11, 1, 1, 1.0f, 1.0f});
    // 0 lies below the first handle, 1, and 99 was not issued; both removals must report false and
    // leave the one entry counted.
    EXPECT_FALSE(registry.remove(0));
    EXPECT_FALSE(registry.remove(99));
    EXPECT_EQ(registry.find(0), nullptr);
    EXPECT_EQ(registry.size(), 1u);
}
} // namespace
