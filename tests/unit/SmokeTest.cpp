/*
 * Asks for an asset name that does not exist and expects size zero.
 */
#include <gtest/gtest.h>

#include "EmbeddedAssets.h"

TEST(EmbeddedAssets, UnknownNameIsEmpty)
{
    EXPECT_EQ(embeddedAsset("no/such.png").size, 0u);
}
