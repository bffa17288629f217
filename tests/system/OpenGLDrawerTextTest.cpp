/*
 * Draws text through the drawer, captures the window and judges the picture by counting lit pixels
 * in rectangles or by comparing whole captures. One fixture readies a frame for the tests of the
 * built-in glyph images. The other extends it with font files on disk and a private HOME, so font
 * lookup and loading can be checked as well. The last test builds its own font object instead and
 * compares the atlas texture with what SDL_ttf renders.
 */
#include "tests/support/TemporaryFolder.h"
#include "tests/system/RenderTestWindow.h"

#include "platform/FilePath.h"
#include "render/gl/OpenGLFont.h"

#include <GL/glew.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
using Window = RenderTestWindow;
namespace fs = std::filesystem;

// Both files must be installed: fs::copy_file throws when its source is missing, which fails the
// test using it.
const char* const gameFont = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf";
const char* const otherFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Pixels of a capture that are not black, within a window rectangle.
int litPixels(const std::vector<unsigned char>& shot, int x0, int y0, int x1, int y1)
{
    int lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = Window::pixel(shot, x, y);
            // The comparison adds 0 or 1. A sum of 60, such as (20, 20, 20), still counts as
            // black, while a pure red pixel counts as lit. The right and bottom edges are
            // exclusive.
            lit += p.r + p.g + p.b > 60;
        }
    return lit;
}

class OpenGLDrawerText : public testing::Test {
  protected:
    void SetUp() override
    {
        drawer = &Window::drawer();
        drawer->setBlendMode(Drawer::Alpha);
        drawer->beginFrame();
    }
    OpenGLDrawer* drawer = nullptr;
};

TEST_F(OpenGLDrawerText, GlyphTextUsesAFixedAdvanceAndCapitalImages)
{
    drawer->drawGlyphText("Hi 5", 0, 0, 32, 1, 1, 1, 1);
    const auto shot = Window::capture();
    // The advance equals the size of 32, so character n fills columns 32n to 32n + 31: the 5 at
    // index 3 starts at 96.
    EXPECT_GT(litPixels(shot, 0, 0, 32, 32), 40);   // H
    EXPECT_GT(litPixels(shot, 32, 0, 64, 32), 20);  // I
    EXPECT_EQ(litPixels(shot, 64, 0, 96, 32), 0);   // the space only advances
    EXPECT_GT(litPixels(shot, 96, 0, 128, 32), 40); // 5
    EXPECT_EQ(litPixels(shot, 128, 0, 400, 32), 0);
    EXPECT_EQ(litPixels(shot, 0, 32, 400, 64), 0);

    // Lower case draws exactly the capital image.
    drawer->beginFrame();
    drawer->drawGlyphText("i", 32, 0, 32, 1, 1, 1, 1);
    const auto lower = Window::capture();
    drawer->beginFrame();
    drawer->drawGlyphText("I", 32, 0, 32, 1, 1, 1, 1);
    EXPECT_EQ(lower, Window::capture());
}

TEST_F(OpenGLDrawerText, UnderscoreIsAFilledSquareInTheTextColour)
{
    drawer->drawGlyphText("_", 200, 200, 32, 1, 0, 0, 1);
    const auto shot = Window::capture();
    for (int y = 200; y < 232; ++y)
        for (int x = 200; x < 232; ++x) {
            const auto p = Window::pixel(shot, x, y);
            // An assertion rather than an expectation, so a wrong square stops at its first bad
            // pixel instead of reporting up to 1024 of them.
            ASSERT_EQ(p.r, 255) << x << "," << y;
            ASSERT_EQ(p.g, 0) << x << "," << y;
        }
    EXPECT_EQ(litPixels(shot, 190, 190, 242, 200), 0);
    EXPECT_EQ(litPixels(shot, 232, 200, 242, 232), 0);
}

// Without a font the built-in glyphs are laid out as a font's text: line
// feeds, and wrapping at the line width, lines 1.25 glyphs apart.
TEST_F(OpenGLDrawerText, FontZeroFallsBackToGlyphImagesLaidOutLikeAFont)
{
    struct Case {
        const char* text;
        float lineWidth, scale;
        std::vector<std::pair<const char*, float>> lines; // each line's text and y
    };
    // At size 32 a width of 200 holds six whole glyphs (192), so the seven of "WRAP ME" (224) do
    // not fit. The next line starts 1.25 * 32 = 40 lower, at 60. At scale 1.5 the eleven glyphs
    // take 11 * 48 = 528, well within 2000.
    const Case cases[] = {
        // Full at the M: the line breaks at the space before it.
        {"WRAP ME NOT", 200, 1.0f, {{"WRAP", 20}, {"ME NOT", 60}}},
        {"WRAP ME NOT", 2000, 1.5f, {{"WRAP ME NOT", 20}}},
        {"TWO\nLINES", 2000, 1.0f, {{"TWO", 20}, {"LINES", 60}}},
    };
    for (const Case& c : cases) {
        drawer->beginFrame();
        drawer->drawText(c.text, 0, 10, 20, c.lineWidth, c.scale, 1, 1, 0, 1);
        const auto viaText = Window::capture();
        drawer->beginFrame();
        for (const auto& [line, y] : c.lines)
            drawer->drawGlyphText(line, 10, y, 32 * c.scale, 1, 1, 0, 1);
        EXPECT_EQ(viaText, Window::capture()) << c.text;
        // Two blank captures would also be equal, so this makes sure that something was drawn.
        EXPECT_GT(litPixels(viaText, 10, 20, 42, 52), 40) << c.text; // the first letter
    }
}

// Fonts found in the data folder (beside the test program) and in a private
// home's font folder.
class OpenGLFontFiles : public OpenGLDrawerText {
  protected:
    void SetUp() override
    {
        // The base set-up has to be called explicitly, as it fetches the drawer and begins the
        // frame that these tests draw into.
        OpenGLDrawerText::SetUp();
        // Where the font loader looks (this also makes the one-time data
        // folder lookup, and its line, happen before any output is captured).
        besideProgram = fs::path(FilePath::dataDirectory().child("fonts").str());
        fs::create_directories(besideProgram);
        // Overwriting lets the copy succeed when an interrupted run left its file behind.
        fs::copy_file(gameFont, besideProgram / "RenderTestFont.ttf",
                      fs::copy_options::overwrite_existing);
        std::ofstream(besideProgram / "RenderTestBroken.ttf") << "not a font";

        fs::create_directories(home / ".fonts");
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("HOME", savedHome.c_str(), 1);
        fs::remove(besideProgram / "RenderTestFont.ttf");
        fs::remove(besideProgram / "RenderTestBroken.ttf");
    }
    fs::path besideProgram;
    // Must stay declared before home, whose initialiser reads its path: members are initialised in
    // declaration order.
    TemporaryFolder homeFolder;
    fs::path home = homeFolder.path();
    std::string savedHome;
};

TEST_F(OpenGLFontFiles, FontBesideTheProgramIsUsedWhenTheSystemHasNone)
{
    EXPECT_EQ(fs::path(OpenGLFont::findFile("RenderTestFont.ttf")),
              besideProgram / "RenderTestFont.ttf");
    EXPECT_NE(drawer->loadFont("RenderTestFont.ttf", 24), 0u);
}

TEST_F(OpenGLFontFiles, SystemFontOfTheSameNameWins)
{
    // The set-up already put a file of this name beside the program, so both places now offer one
    // and the returned path shows which was taken.
    fs::copy_file(otherFont, home / ".fonts" / "RenderTestFont.ttf");
    EXPECT_EQ(fs::path(OpenGLFont::findFile("RenderTestFont.ttf")),
              home / ".fonts" / "RenderTestFont.ttf");
}

TEST_F(OpenGLFontFiles, MissingOrBrokenFontsAreReportedAndGiveFontZero)
{
    // The captured text is compared whole, so any additional line printed during these two loads
    // fails the test.
    testing::internal::CaptureStdout();
    EXPECT_EQ(drawer->loadFont("NoSuchFont.ttf", 24), 0u);
    EXPECT_EQ(drawer->loadFont("RenderTestBroken.ttf", 24), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "OpenGLFont: Could not find font: NoSuchFont.ttf\n"
              "OpenGLFont: Could not load font: RenderTestBroken.ttf\n");
    // Loaded fonts are numbered on from 1; failures take no number.
    const auto first = drawer->loadFont("RenderTestFont.ttf", 24);
    // Only a lower bound, since the drawer may already hold fonts from earlier tests. The same
    // file at another size takes a new number.
    EXPECT_GE(first, 1u);
    EXPECT_EQ(drawer->loadFont("RenderTestFont.ttf", 12), first + 1);
}

TEST_F(OpenGLFontFiles, FontTextIsDrawnFromTheAtlasWithWrapping)
{
    const auto font = drawer->loadFont("RenderTestFont.ttf", 32);
    // Font zero would draw the glyph images, so going on after a failed load would measure the
    // wrong text.
    ASSERT_NE(font, 0u);
    drawer->drawText("Hello there", font, 100, 100, 1000, 1, 1, 1, 1, 1);
    const auto oneLine = Window::capture();
    const int lit = litPixels(oneLine, 100, 100, 600, 150);
    EXPECT_GT(lit, 300);
    EXPECT_EQ(litPixels(oneLine, 0, 0, 1280, 98), 0);

    // The font's glyphs are not the glyph images.
    drawer->beginFrame();
    drawer->drawText("Hello there", 0, 100, 100, 1000, 1, 1, 1, 1, 1);
    EXPECT_NE(oneLine, Window::capture());

    // Narrow enough to break at the space: "there" moves to the next line.
    drawer->beginFrame();
    drawer->drawText("Hello there", font, 100, 100, 150, 1, 1, 1, 1, 1);
    const auto wrapped = Window::capture();
    // The line may reach from 100 to 250, so nothing may be lit from column 300 on. The moved word
    // must then show up in rows 140 to 199.
    EXPECT_EQ(litPixels(wrapped, 300, 90, 1280, 720), 0);
    EXPECT_GT(litPixels(wrapped, 100, 140, 300, 200), 100);
}

// Every pixel SDL_ttf renders for the 81 characters ends up in the atlas.
TEST_F(OpenGLFontFiles, AtlasHoldsEveryGlyphPixel)
{
    // SDL_ttf is used directly below without a TTF_Init here, so it must already be initialised,
    // and exactly once.
    ASSERT_EQ(TTF_WasInit(), 1);
    // Outlives each font built in the loop, which is handed a reference to it.
    GLObjectList objects;
    for (int size : {6, 11, 24, 40, 72}) {
        const OpenGLFont font("RenderTestFont.ttf", float(size), objects);
        ASSERT_TRUE(font.loaded()) << size;
        const int side = font.atlasSide();
        // True for powers of two: 256 & 255 is 0, while 384 & 383 leaves 256.
        ASSERT_EQ(side & (side - 1), 0) << size;

        // Both sides are reduced to a sum of alpha values, which does not depend on where a glyph
        // sits in the atlas. A glyph cut off or partly overwritten by a neighbour makes the stored
        // sum smaller.
        long long rendered = 0;
        TTF_Font* ttf = TTF_OpenFont(gameFont, size);
        ASSERT_NE(ttf, nullptr);
        for (unsigned char c : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ012"
                                           "3456789+-=.,;:'?()!\"\\/<>_ ")) {
            SDL_Surface* glyph = TTF_RenderGlyph_Blended(ttf, c, SDL_Color{255, 255, 255, 0});
            if (glyph == nullptr) continue;
            SDL_LockSurface(glyph);
            for (int y = 0; y < glyph->h; ++y)
                for (int x = 0; x < glyph->w; ++x) {
                    // The pitch is in bytes and may include padding, so dividing by 4 gives the
                    // row offset in pixels: with a pitch of 52, row 2 starts at pixel 26.
                    const Uint32 v =
                        static_cast<const Uint32*>(glyph->pixels)[y * glyph->pitch / 4 + x];
                    rendered += (v & glyph->format->Amask) >> glyph->format->Ashift;
                }
            SDL_UnlockSurface(glyph);
            SDL_FreeSurface(glyph);
        }
        TTF_CloseFont(ttf);

        // Four bytes per texel, exactly what glGetTexImage writes for RGBA bytes with tightly
        // packed rows.
        std::vector<unsigned char> atlas(std::size_t(side) * side * 4);
        glBindTexture(GL_TEXTURE_2D, font.atlasTexture());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        long long stored = 0;
        // Starts at byte 3 and steps by 4, so only alpha is added, matching the sum taken from the
        // surfaces.
        for (std::size_t i = 3; i < atlas.size(); i += 4)
            stored += atlas[i];
        EXPECT_EQ(stored, rendered) << "point size " << size;

        // Equal sums do not show that the glyph rectangles lie inside the texture. Each must end
        // within its side, with two texels to spare below the line height.
        for (const GlyphInfo& g : font.glyphs()) {
            EXPECT_LE(g.x + g.width, float(side)) << size << " " << g.character;
            EXPECT_LE(g.y + font.lineHeight() + 2.0f, float(side)) << size << " " << g.character;
        }
    }
}
} // namespace
