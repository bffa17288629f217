#include "render/gl/ShaderEntryPoints.h"

#include <gtest/gtest.h>

namespace {
// Without shader support every entry point is still callable and harmless,
// so the sprite draws never test for null.
TEST(ShaderEntryPoints, StandInsAreCallableAndAnswerZero)
{
    const ShaderEntryPoints none = ShaderEntryPoints::standIns();
    const GLcharARB* source = "void main() {}";
    none.uniform1i(3, 1);
    none.uniform1f(3, 0.5f);
    EXPECT_EQ(none.createShaderObject(GL_VERTEX_SHADER_ARB), GLhandleARB(0));
    none.shaderSource(0, 1, &source, nullptr);
    none.compileShader(0);
    EXPECT_EQ(none.createProgramObject(), GLhandleARB(0));
    none.attachObject(0, 0);
    none.linkProgram(0);
    EXPECT_EQ(none.getUniformLocation(0, "base"), 0);
    none.useProgramObject(0);
}

TEST(ShaderEntryPoints, NoDriverMeansNoShaders)
{
    // Before glewInit nothing is loaded.
    EXPECT_FALSE(ShaderEntryPoints::driverHasShaders());
}
} // namespace
