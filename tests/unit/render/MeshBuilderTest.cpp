/*
 * Checks how MeshBuilder::build turns a flat list of x, y pairs into a mesh. Entry 0 is the centre
 * and the given points follow in input order, so four points yield a count of 5. The u and v
 * values place each entry within the points' bounding box on a scale of 0 to 1.
 */
#include "render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
TEST(MeshBuilder, SquareGetsItsCentreAndNormalisedCoordinates)
{
    const float square[] = {0, 0, 10, 0, 10, 10, 0, 10};
    const MeshRecord mesh = MeshBuilder::build(square, 4);
    ASSERT_EQ(mesh.count, 5);
    EXPECT_FLOAT_EQ(mesh.x[0], 5.0f);
    EXPECT_FLOAT_EQ(mesh.y[0], 5.0f);
    EXPECT_FLOAT_EQ(mesh.u[0], 0.5f);
    EXPECT_FLOAT_EQ(mesh.v[0], 0.5f);
    const float expectedU[] = {0.5f, 0, 1, 1, 0};
    const float expectedV[] = {0.5f, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(mesh.u[i], expectedU[i]) << i;
        EXPECT_FLOAT_EQ(mesh.v[i], expectedV[i]) << i;
    }
    EXPECT_FLOAT_EQ(mesh.x[3], 10.0f);
    EXPECT_FLOAT_EQ(mesh.y[3], 10.0f);
}

TEST(MeshBuilder, CoordinatesFollowTheBoundingBoxNotTheOrigin)
{
    const float triangle[] = {20, 40, 60, 40, 40, 80};
    const MeshRecord mesh = MeshBuilder::build(triangle, 3);
    EXPECT_FLOAT_EQ(mesh.x[0], 40.0f);
    // The centre is the mean of the corners, (40 + 40 + 80) / 3, not the box's middle at 60.
    EXPECT_FLOAT_EQ(mesh.y[0], 160.0f / 3.0f);
    EXPECT_FLOAT_EQ(mesh.u[3], 0.5f);
    EXPECT_FLOAT_EQ(mesh.v[3], 1.0f);
}

TEST(MeshBuilder, FlatMeshesGetNoNaNCoordinates)
{
    const float line[] = {0, 5, 10, 5, 20, 5};
    const float point[] = {3, 3};
    for (const MeshRecord& mesh : {MeshBuilder::build(line, 3), MeshBuilder::build(point, 1)}) {
        for (int i = 0; i < mesh.count; ++i) {
            EXPECT_FALSE(std::isnan(mesh.u[i])) << i;
            EXPECT_FALSE(std::isnan(mesh.v[i])) << i;
            // Neither shape has any height, so scaling by it would be 0 / 0; 0.5 stands in.
            EXPECT_FLOAT_EQ(mesh.v[i], 0.5f) << i;
        }
    }
}

TEST(MeshBuilder, NoPointsGiveAnEmptyMesh)
{
    EXPECT_EQ(MeshBuilder::build(nullptr, 3).count, 0);
    const float one[] = {1, 1};
    EXPECT_EQ(MeshBuilder::build(one, 0).count, 0);
    EXPECT_EQ(MeshBuilder::build(one, -2).count, 0);
}
} // namespace
