/*
 * Draws small scenes with the OpenGL drawer, reads the picture back and checks single pixels,
 * mostly just inside and just outside an edge, so that an error of one unit in size, place or
 * direction shows. The fixture fixes the smoothing and blend mode and begins a frame before each
 * of its tests, so these draw at once and then capture. A test that needs a second picture begins
 * another frame first, otherwise the earlier drawing would still be in it. The tests outside the
 * fixture choose their own drawer and begin their own frames. Coordinates run from the top-left
 * corner in a 1280 x 720 picture, which equals window pixels except in the letterboxed case.
 */
#include "tests/system/RenderTestWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {
using Window = RenderTestWindow;
using Rgb = RenderTestWindow::Rgb;

// Left half red, right half blue: shows which way round an image lands.
unsigned char* twoToneImage(std::uint32_t width, std::uint32_t height)
{
    // Four bytes a pixel: red, green, blue, alpha. The caller gets a raw array and passes it
    // straight to createTexture; no test frees it afterwards.
    unsigned char* pixels = Window::solidImage(width, height, 255, 0, 0, 255);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = width / 2; x < width; ++x) {
            // Rows follow each other without padding. In a 36 wide image the first blue pixel of
            // row 1 is (1 * 36 + 18) * 4 = byte 216. Green stays 0 and alpha 255 from the solid
            // fill, so only two bytes change.
            unsigned char* p = pixels + (std::size_t(y) * width + x) * 4;
            p[0] = 0;
            p[2] = 255;
        }
    return pixels;
}

// The margins allow for rounding, but a blend of the red and blue halves passes neither this test
// nor isBlue.
bool isRed(Rgb p)
{
    return p.r > 200 && p.g < 50 && p.b < 50;
}
bool isBlue(Rgb p)
{
    return p.r < 50 && p.g < 50 && p.b > 200;
}
// Exact, unlike the two colour tests: a pixel outside a shape must not have received even a faint
// trace of it.
bool isBlack(Rgb p)
{
    return p.r == 0 && p.g == 0 && p.b == 0;
}

class OpenGLDrawerDrawing : public testing::Test {
  protected:
    void SetUp() override
    {
        drawer = &Window::drawer();
        // Unsmoothed textures keep the border between the two halves sharp, so pixels right beside
        // an edge can be checked.
        drawer->setSmoothTextures(false);
        drawer->setBlendMode(Drawer::Alpha);
        drawer->beginFrame();
    }
    // Smoothing goes back on for whatever uses the drawer next; the blend mode needs no such step
    // here because SetUp sets it again.
    void TearDown() override { drawer->setSmoothTextures(true); }

    OpenGLDrawer* drawer = nullptr;
};

TEST_F(OpenGLDrawerDrawing, SpriteCoversItsImageSizeFromItsTopLeftCorner)
{
    const auto sprite = drawer->createTexture(twoToneImage(36, 36), 36, 36);
    drawer->drawSprite(sprite, 10, 20, 1, 1, 1, 1, 1, 1);
    const auto shot = Window::capture();
    // 36 units from (10, 20) cover x 10 to 45 and y 20 to 55. The two coloured checks are the
    // first and last pixel of that square, the four black ones lie one pixel beyond each side.
    EXPECT_TRUE(isRed(Window::pixel(shot, 10, 20)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 45, 55)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 46, 40)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 20, 56)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 9, 30)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 20, 19)));
}

TEST_F(OpenGLDrawerDrawing, NegativeScaleMirrorsTheSpriteToTheLeft)
{
    const auto sprite = drawer->createTexture(twoToneImage(36, 36), 36, 36);
    drawer->drawSprite(sprite, 200, 100, -2, 2, 1, 1, 1, 1);
    const auto shot = Window::capture();
    // 72 x 72 to the left of x 200; the image's left (red) half is on the right.
    EXPECT_TRUE(isRed(Window::pixel(shot, 199, 100)));
    // The halves meet at x 200 - 18 * 2 = 164: red covers 164 to 199 and blue 128 to 163. The
    // checks at 165 and 163 stand on either side of that border.
    EXPECT_TRUE(isRed(Window::pixel(shot, 165, 171)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 163, 120)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 128, 171)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 127, 120)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 200, 120)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 150, 172)));
}

TEST_F(OpenGLDrawerDrawing, WidenedImageShowsOnlyItself)
{
    // 36 x 36 becomes a 64 x 64 texture; the drawn quad must still show
    // exactly the image, not the widened margin.
    const auto sprite = drawer->createTexture(twoToneImage(36, 20), 36, 20);
    drawer->drawSprite(sprite, 0, 0, 4, 4, 1, 1, 1, 1);
    const auto shot = Window::capture();
    // At scale 4 the image covers 144 x 80. A quad sized by the widened texture would reach past x
    // 144 and y 80, where the last two checks expect black.
    EXPECT_TRUE(isRed(Window::pixel(shot, 1, 1)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 142, 78)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 144, 40)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 40, 80)));
}

TEST_F(OpenGLDrawerDrawing, RotatedAtAngleZeroMatchesThePlainSprite)
{
    const auto sprite = drawer->createTexture(twoToneImage(36, 36), 36, 36);
    drawer->drawSprite(sprite, 10, 20, 2, 1, 1, 1, 1, 1);
    const auto plain = Window::capture();
    // Clears the plain sprite away; without this the rotated call could draw nothing and the
    // captures would still be equal.
    drawer->beginFrame();
    // The pivot (18, 18) is the image's middle. At angle zero it must cancel out completely, also
    // with unequal scales, so the whole captures are compared and not just a few pixels.
    drawer->drawSpriteRotated(sprite, 10, 20, 0, 18, 18, 2, 1, 1, 1, 1, 1);
    const auto rotated = Window::capture();
    EXPECT_EQ(plain, rotated);
}

TEST_F(OpenGLDrawerDrawing, PositiveAngleTurnsClockwiseAboutThePivot)
{
    const auto sprite = drawer->createTexture(twoToneImage(40, 20), 40, 20);
    // A quarter turn about the top-left corner: the image now hangs
    // downwards from (300, 100), its red half at the top, extending left.
    drawer->drawSpriteRotated(sprite, 300, 100, 90, 0, 0, 1, 1, 1, 1, 1, 1);
    const auto shot = Window::capture();
    // The turn takes image point (u, v) to (300 - v, 100 + u), so the sprite covers x 280 to 299
    // and y 100 to 139. Row 105 is image column 5, red; row 135 is column 35, blue; row 141 is
    // past the end. A turn the other way would leave all of this black.
    EXPECT_TRUE(isRed(Window::pixel(shot, 290, 105)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 290, 135)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 305, 110)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 290, 141)));
}

TEST_F(OpenGLDrawerDrawing, RegionDrawsPartOfTheImage)
{
    const auto sprite = drawer->createTexture(twoToneImage(36, 36), 36, 36);
    // The four numbers after the position are the region's left, top, width and height as
    // fractions of the image. Half of 36 is 18, so this covers x 100 to 117, and 118 must be
    // black.
    drawer->drawSpriteRegion(sprite, 100, 100, 0.5f, 0, 0.5f, 1, 1, 1, 1, 1, 1, 1);
    drawer->drawSpriteRegion(sprite, 200, 100, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    const auto shot = Window::capture();
    // The right half only, at half the width.
    EXPECT_TRUE(isBlue(Window::pixel(shot, 100, 100)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 117, 135)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 118, 110)));
    // The whole image.
    EXPECT_TRUE(isRed(Window::pixel(shot, 200, 100)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 235, 135)));
}

TEST_F(OpenGLDrawerDrawing, MeshFanCoversItsPolygonWithTheWholeImage)
{
    const auto image = drawer->createTexture(twoToneImage(32, 32), 32, 32);
    // Four x, y pairs, and the count is of points, not floats. Scaled by 10 and placed at (300,
    // 300), the square covers 300 to 399 both ways, with red turning to blue at x 350.
    const auto mesh = drawer->createMesh(new float[8]{0, 0, 10, 0, 10, 10, 0, 10}, 4);
    drawer->drawMesh(mesh, image, 300, 300, 10, 10, 1, 1, 1, 1);
    // This call and the next pass handles that name nothing. Both aim at an empty area, so the
    // black check at (550, 350) shows that they were ignored.
    drawer->drawMesh(mesh + 1, image, 500, 300, 10, 10, 1, 1, 1, 1); // no such mesh
    drawer->drawMesh(mesh, 0, 500, 300, 10, 10, 1, 1, 1, 1);         // no such texture
    const auto shot = Window::capture();
    EXPECT_TRUE(isRed(Window::pixel(shot, 302, 302)));
    EXPECT_TRUE(isRed(Window::pixel(shot, 340, 350))); // the four triangles of the fan
    EXPECT_TRUE(isBlue(Window::pixel(shot, 360, 350)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 397, 397)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 401, 350)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 550, 350)));
}

TEST_F(OpenGLDrawerDrawing, LineIsAnEightUnitBandWithSoftEdges)
{
    // The soft edge profile is expected with smoothing on, which SetUp has turned off. TearDown
    // leaves it on anyway.
    drawer->setSmoothTextures(true);
    drawer->drawLine(0, 100, 100, 100, 1, 1, 1, 1);
    drawer->drawLine(0, 0, 100, 0, 1, 1, 1, 1);
    drawer->drawLine(300, 300, 300, 300, 1, 1, 1, 1); // no length, no line
    const auto shot = Window::capture();
    // Brightness across the band, symmetric about the line. For y 100 it lies on rows 96 to 103,
    // so rows 95 and 104 must be untouched.
    const int profile[] = {2, 33, 192, 255, 255, 192, 33, 2};
    for (int row = 0; row < 8; ++row)
        EXPECT_NEAR(Window::pixel(shot, 50, 96 + row).r, profile[row], 3) << row;
    EXPECT_EQ(Window::pixel(shot, 50, 95).r, 0);
    EXPECT_EQ(Window::pixel(shot, 50, 104).r, 0);
    // The band ends with the line's end point: no cap reaches past x 99.
    EXPECT_EQ(Window::pixel(shot, 100, 100).r, 0);
    // From (0, 0) the band covers y -4 to 4: its lower half is on screen.
    for (int row = 0; row < 4; ++row)
        EXPECT_NEAR(Window::pixel(shot, 50, row).r, profile[row + 4], 3) << row;
    EXPECT_EQ(Window::pixel(shot, 50, 4).r, 0);
    for (int y = 290; y < 310; ++y)
        for (int x = 290; x < 310; ++x)
            ASSERT_TRUE(isBlack(Window::pixel(shot, x, y))) << x << "," << y;
}

// One colour drawn over a grey of 100, and the result worked out by hand from the mode's formula.
struct BlendCase {
    std::int32_t mode;
    float r, g, b, a;
    Rgb expected;
};

TEST_F(OpenGLDrawerDrawing, BlendModesCombineWithTheGreyBehind)
{
    const auto white =
        drawer->createTexture(Window::solidImage(16, 16, 255, 255, 255, 255), 16, 16);
    // Worked for red, with 0.8 * 0.5 * 255 = 102. Alpha: 102 + 100 * 0.5 = 152. Additive: 102 +
    // 100 = 202. Subtractive, with red 1.0: 100 * 1.0 - 100 * 0.5 = 50; its green, 100 * 0.5 - 50,
    // comes to exactly 0.
    const BlendCase cases[] = {
        {Drawer::Alpha, 0.8f, 0.0f, 0.4f, 0.5f, {152, 50, 101}},
        {Drawer::Additive, 0.8f, 0.0f, 0.4f, 0.5f, {202, 100, 151}},
        // source x destination - destination x source alpha
        {Drawer::Subtractive, 1.0f, 0.5f, 0.75f, 0.5f, {50, 0, 25}},
    };
    float x = 0;
    for (const BlendCase& c : cases) {
        // The grey is laid in alpha mode, where an opaque fill replaces what is there. Left in the
        // previous case's mode, it would not be sure to come out as 100.
        drawer->setBlendMode(Drawer::Alpha);
        drawer->fillRect(x, 0, 16, 16, 100, 100, 100, 255);
        drawer->setBlendMode(c.mode);
        drawer->drawSprite(white, x, 0, 1, 1, c.r, c.g, c.b, c.a);
        x += 20;
    }
    // An unknown mode keeps the one before (additive here).
    drawer->setBlendMode(Drawer::Alpha);
    drawer->fillRect(x, 0, 16, 16, 100, 100, 100, 255);
    drawer->setBlendMode(Drawer::Additive);
    drawer->setBlendMode(3);
    drawer->drawSprite(white, x, 0, 1, 1, 0.8f, 0.0f, 0.4f, 0.5f);
    drawer->setBlendMode(Drawer::Alpha);

    const auto shot = Window::capture();
    for (int i = 0; i < 4; ++i) {
        // The fourth square was drawn after the unknown mode, so it must match the additive case,
        // index 1. Squares stand 20 apart and are 16 wide, hence the middle at 20 * i + 8.
        const Rgb expected = cases[i < 3 ? i : 1].expected;
        const Rgb got = Window::pixel(shot, 20 * i + 8, 8);
        EXPECT_NEAR(got.r, expected.r, 3) << "case " << i;
        EXPECT_NEAR(got.g, expected.g, 3) << "case " << i;
        EXPECT_NEAR(got.b, expected.b, 3) << "case " << i;
    }
}

TEST_F(OpenGLDrawerDrawing, SecondaryTextureMultipliesUntilTheFrameEnds)
{
    const auto white =
        drawer->createTexture(Window::solidImage(16, 16, 255, 255, 255, 255), 16, 16);
    const auto grey = drawer->createTexture(Window::solidImage(16, 16, 128, 64, 255, 255), 16, 16);
    drawer->setSecondaryTexture(grey);
    drawer->drawSprite(white, 0, 0, 1, 1, 1, 1, 1, 1);
    // Ends the frame with the grey texture still set. The squares at x 0 and 20 of the next frame
    // are drawn without touching that setting, so a tint that survived would show at x 28.
    drawer->endFrame();
    drawer->beginFrame();
    drawer->drawSprite(white, 0, 0, 1, 1, 1, 1, 1, 1);
    drawer->drawSprite(white, 20, 0, 1, 1, 1, 1, 1, 1);
    drawer->setSecondaryTexture(grey);
    drawer->drawSprite(white, 40, 0, 1, 1, 1, 1, 1, 1);
    drawer->setSecondaryTexture(0);
    const auto shot = Window::capture();
    const Rgb plain = Window::pixel(shot, 28, 8);
    const Rgb tinted = Window::pixel(shot, 48, 8);
    EXPECT_EQ(plain.r, 255);
    EXPECT_EQ(plain.g, 255);
    // White times the grey texture gives the texture's own colour: 128, 64, 255.
    EXPECT_NEAR(tinted.r, 128, 2);
    EXPECT_NEAR(tinted.g, 64, 2);
    EXPECT_NEAR(tinted.b, 255, 2);
}

TEST_F(OpenGLDrawerDrawing, GradientRunsFromTopToBottomColourAndIsClipped)
{
    // The rectangle is twice as high as the picture, so only the upper half of the ramp is
    // visible: 64 * 360 / 1440 = 16 at row 360 and about 32 at row 719. A gradient squeezed into
    // the visible part would reach 64 there.
    drawer->fillGradientRect(0, 0, 100, 1440, 0, 0, 0, 255, 64, 64, 64, 255);
    const auto shot = Window::capture();
    EXPECT_LE(Window::pixel(shot, 50, 0).r, 1);
    EXPECT_NEAR(Window::pixel(shot, 50, 360).r, 16, 1);
    EXPECT_NEAR(Window::pixel(shot, 50, 719).r, 32, 1);
    int previous = 0;
    // Brightness may stay level between samples but never drop, which rules out bands running
    // backwards.
    for (int y = 0; y < 720; y += 9) {
        const int value = Window::pixel(shot, 50, y).g;
        EXPECT_GE(value, previous) << y;
        previous = value;
    }
    EXPECT_TRUE(isBlack(Window::pixel(shot, 100, 300)));
}

TEST_F(OpenGLDrawerDrawing, TranslateShiftsUntilTheNextFrame)
{
    drawer->translate(100, 50);
    // Shifts add up: the square lands at (110, 55), not at (10, 5).
    drawer->translate(10, 5);
    drawer->fillRect(0, 0, 10, 10, 255, 0, 0, 255);
    const auto shifted = Window::capture();
    EXPECT_TRUE(isRed(Window::pixel(shifted, 110, 55)));
    EXPECT_TRUE(isBlack(Window::pixel(shifted, 5, 5)));
    drawer->beginFrame();
    drawer->fillRect(0, 0, 10, 10, 255, 0, 0, 255);
    const auto reset = Window::capture();
    EXPECT_TRUE(isRed(Window::pixel(reset, 5, 5)));
}

TEST_F(OpenGLDrawerDrawing, SubViewportHasItsOwnOrigin)
{
    drawer->setViewport(640, 360, 320, 180);
    drawer->fillRect(0, 0, 20, 10, 0, 0, 255, 255);
    // Begins at 640 + 315 = 955 and would run to 974, but the viewport ends after 959. Drawing is
    // cut there and not squeezed to fit.
    drawer->fillRect(315, 0, 20, 10, 255, 0, 0, 255); // partly outside: clipped
    drawer->resetViewport();
    drawer->fillRect(0, 0, 4, 4, 255, 0, 0, 255);
    const auto shot = Window::capture();
    EXPECT_TRUE(isBlue(Window::pixel(shot, 640, 360)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 659, 369)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 639, 365)));
    EXPECT_TRUE(isRed(Window::pixel(shot, 959, 365)));
    EXPECT_TRUE(isBlack(Window::pixel(shot, 960, 365)));
    EXPECT_TRUE(isRed(Window::pixel(shot, 1, 1)));
}

TEST_F(OpenGLDrawerDrawing, OffscreenPictureDrawsBackUpright)
{
    drawer->beginOffscreen();
    // Covers whatever the buffer held before, so that everything outside the green rectangle is
    // known to be black.
    drawer->fillRect(0, 0, 1280, 720, 0, 0, 0, 255);
    drawer->fillRect(0, 0, 100, 50, 0, 255, 0, 255);
    drawer->endOffscreen();
    // Nothing of the off-screen pass reached the window.
    const auto before = Window::capture();
    EXPECT_TRUE(isBlack(Window::pixel(before, 10, 10)));

    drawer->beginFrame();
    drawer->beginOffscreen();
    drawer->fillRect(0, 0, 1280, 720, 0, 0, 0, 255);
    drawer->fillRect(0, 0, 100, 50, 0, 255, 0, 255);
    drawer->endOffscreen();
    drawer->drawSprite(drawer->offscreenTexture(), 0, 0, 1, 1, 1, 1, 1, 1);
    const auto shot = Window::capture();
    // Green at the top left and black at (50, 700) together show that the picture is not upside
    // down; a flipped one would have the green along the bottom.
    EXPECT_EQ(Window::pixel(shot, 0, 0).g, 255);
    EXPECT_EQ(Window::pixel(shot, 99, 49).g, 255);
    EXPECT_EQ(Window::pixel(shot, 100, 25).g, 0);
    EXPECT_EQ(Window::pixel(shot, 50, 50).g, 0);
    EXPECT_EQ(Window::pixel(shot, 50, 700).g, 0);
}

// The width of a texture's image as OpenGL holds it.
GLint imageWidth(std::uint32_t name)
{
    // Takes the OpenGL name, as textureName returns it, not the drawer's handle. The texture has
    // to be bound for the query, and the binding is cleared again afterwards.
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, 0);
    return width;
}

// A window that never draws off the screen holds no screen-size image for it;
// whatever uses the buffer first gets the whole picture, depth included (a
// smaller depth image would clip the pass).
TEST(OpenGLDrawerOffscreenBuffer, IsMadeScreenSizedByItsFirstUse)
{
    // A new drawer, because the first case needs a buffer that nothing has used yet.
    OpenGLDrawer& drawer = Window::freshDrawer();
    const struct {
        const char* firstUse;
        void (*use)(OpenGLDrawer&);
    } cases[] = {
        {"the pass", [](OpenGLDrawer& d) { d.beginOffscreen(), d.endOffscreen(); }},
        {"drawing its texture",
         [](OpenGLDrawer& d) { d.drawSprite(d.offscreenTexture(), 0, 0, 1, 1, 1, 1, 1, 0); }},
        {"as secondary texture",
         [](OpenGLDrawer& d) {
             d.setSecondaryTexture(d.offscreenTexture()), d.setSecondaryTexture(0);
         }},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstUse);
        // Each resize makes a new buffer, still unused.
        if (!first) drawer.resizeWindow(Window::width(), Window::height());
        first = false;
        // Asked for again in each round, since the resize replaced the buffer. Getting the handle
        // and the name must not count as a use: the width is still below 1280 after this.
        const std::uint32_t name = drawer.textureName(drawer.offscreenTexture());
        ASSERT_NE(name, 0u);
        EXPECT_LT(imageWidth(name), 1280);
        drawer.beginFrame();
        c.use(drawer);
        EXPECT_EQ(imageWidth(name), 1280);

        drawer.beginOffscreen();
        drawer.fillRect(0, 0, 1280, 720, 0, 0, 0, 255);
        // The far corner, x 1180 to 1279 and y 670 to 719, is the part that a colour or depth
        // image of less than full size would lose.
        drawer.fillRect(1180, 670, 100, 50, 0, 255, 0, 255);
        drawer.endOffscreen();
        drawer.drawSprite(drawer.offscreenTexture(), 0, 0, 1, 1, 1, 1, 1, 1);
        const auto shot = Window::capture();
        EXPECT_EQ(Window::pixel(shot, 1279, 719).g, 255);
        EXPECT_EQ(Window::pixel(shot, 1180, 670).g, 255);
        EXPECT_EQ(Window::pixel(shot, 1179, 700).g, 0);
        EXPECT_EQ(Window::pixel(shot, 0, 0).g, 0);
    }
}

TEST_F(OpenGLDrawerDrawing, TexturesAreNamedAndDeletedByHandle)
{
    const auto first = drawer->createTexture(Window::solidImage(8, 8, 1, 2, 3, 4), 8, 8);
    const auto second = drawer->createTexture(Window::solidImage(8, 8, 1, 2, 3, 4), 8, 8);
    EXPECT_EQ(second, first + 1);
    EXPECT_NE(drawer->textureName(first), 0u);
    EXPECT_NE(drawer->textureName(first), drawer->textureName(second));
    drawer->deleteTexture(first);
    EXPECT_EQ(drawer->textureName(first), 0u);
    // A deleted handle is not given out again: the first one is free by now, yet the next texture
    // continues after the second.
    EXPECT_EQ(drawer->createTexture(Window::solidImage(8, 8, 1, 2, 3, 4), 8, 8), second + 1);
    EXPECT_EQ(drawer->createTexture(nullptr, 8, 8), 0u);
    // Sides the records cannot hold are refused rather than cut short.
    EXPECT_EQ(drawer->createTexture(new unsigned char[4 * 70000], 70000, 1), 0u);
    drawer->deleteTexture(999999); // unknown: nothing happens
}
} // namespace

TEST_F(OpenGLDrawerDrawing, StillIsKeptAndShownInLaterFrames)
{
    int painted = 0;
    const auto red = [&](Drawer& d) {
        ++painted;
        d.fillRect(0, 0, 1280, 720, 255, 0, 0, 255);
        d.fillRect(100, 100, 50, 50, 0, 0, 255, 255);
    };
    // Painted in the first two frames (kept in the second), shown after.
    for (int frame = 0; frame < 3; ++frame) {
        // The first round draws in the frame that SetUp began; the later ones have to close the
        // frame before and open their own.
        if (frame > 0) {
            drawer->endFrame();
            drawer->beginFrame();
        }
        drawer->drawStill(70, red);
    }
    auto shot = Window::capture();
    // Three calls, two paintings: the third frame showed the kept picture without calling the
    // painter.
    EXPECT_EQ(painted, 2);
    EXPECT_TRUE(isRed(Window::pixel(shot, 10, 700)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 120, 120)));
    EXPECT_TRUE(isRed(Window::pixel(shot, 150, 120)));

    // Another key paints anew, and is what later frames show.
    const auto blue = [&](Drawer& d) {
        ++painted;
        d.fillRect(0, 0, 1280, 720, 0, 0, 255, 255);
    };
    for (int frame = 0; frame < 3; ++frame) {
        drawer->beginFrame();
        drawer->drawStill(71, blue);
        // The third frame stays open so that the capture below reads it.
        if (frame < 2) drawer->endFrame();
    }
    EXPECT_EQ(painted, 4);
    shot = Window::capture();
    EXPECT_TRUE(isBlue(Window::pixel(shot, 10, 700)));
    EXPECT_TRUE(isBlue(Window::pixel(shot, 120, 120)));

    // Without shortcuts every call paints.
    drawer->beginFrame();
    drawer->setShortcuts(false);
    // The key still has the blue picture kept under it. Red on the screen and two more paintings,
    // 4 + 2 = 6, show that it was passed over.
    drawer->drawStill(71, red);
    drawer->drawStill(71, red);
    drawer->setShortcuts(true);
    EXPECT_EQ(painted, 6);
    shot = Window::capture();
    EXPECT_TRUE(isRed(Window::pixel(shot, 10, 700)));
}

// The frame's clear waits for the first thing drawn and is left out under a
// still that covers the window: whatever a frame does not draw must still be
// black, also right after frames that showed a kept still, and in the bars
// of a letterboxed window.
TEST(OpenGLDrawerFrames, WhatAFrameDoesNotDrawIsBlack)
{
    const auto red = [](Drawer& d) { d.fillRect(0, 0, 1280, 720, 255, 0, 0, 255); };
    for (const auto& size : {std::pair<int, int>{1280, 720}, std::pair<int, int>{1024, 768}}) {
        OpenGLDrawer& drawer =
            Window::drawer(std::uint16_t(size.first), std::uint16_t(size.second));
        const int centreX = size.first / 2, centreY = size.second / 2;
        // Four frames with one key, so the last ones show the kept still and the frames after them
        // follow a picture that covered everything.
        for (int frame = 0; frame < 4; ++frame) {
            if (frame > 0) drawer.endFrame();
            drawer.beginFrame();
            drawer.drawStill(72, red);
        }
        auto shot = Window::capture();
        EXPECT_TRUE(isRed(Window::pixel(shot, centreX, centreY))) << size.first;
        // The letterbox of 1280 x 720 in 1024 x 768 leaves 96 rows above.
        if (size.second == 768) {
            // The scale is 1024 / 1280 = 0.8, so the picture is 576 rows high and (768 - 576) / 2
            // = 96 rows remain above it. Row 40 is well inside that bar.
            EXPECT_TRUE(isBlack(Window::pixel(shot, centreX, 40)));
        }

        drawer.beginFrame();
        drawer.fillRect(0, 0, 10, 10, 0, 0, 255, 255);
        shot = Window::capture();
        EXPECT_TRUE(isBlack(Window::pixel(shot, centreX, centreY))) << size.first;
        // In the letterboxed window the 10 x 10 square shrinks to 8 x 8 and starts at row 96, so
        // row 98 is inside it.
        EXPECT_TRUE(isBlue(Window::pixel(shot, 2, size.second == 768 ? 98 : 2))) << size.first;

        // A frame that draws nothing at all: the waiting clear must still take effect, or the blue
        // square would remain in the capture.
        drawer.beginFrame();
        shot = Window::capture();
        EXPECT_TRUE(isBlack(Window::pixel(shot, centreX, centreY))) << size.first;
        EXPECT_TRUE(isBlack(Window::pixel(shot, 2, size.second == 768 ? 98 : 2))) << size.first;
    }
    // The loop ended at 1024 x 768. Asking without a size restores the usual window for the tests
    // that count on 1280 x 720.
    Window::drawer();
}
