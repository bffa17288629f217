// What the first frame shows, made on threads of its own while the window
// opens: what the drawer and the title screen take is what they would have
// made themselves, and they take all of it.

#include "app/FirstFrameLoads.h"
#include "game/TitleScreen.h"
#include "platform/Environment.h"
#include "platform/FilePath.h"
#include "render/LogicalScreen.h"
#include "render/gl/FontAtlasRenderer.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/StepAndDraw.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// A private home holding the game's font in its font folder, so that the
// font made ahead is a real atlas.
class FirstFrameLoadsThread : public testing::Test {
  protected:
    void SetUp() override
    {
        // Looked for here, as the game does, not on a loading thread.
        std::ostringstream ignored;
        FilePath::dataDirectory(ignored);
        std::filesystem::create_directories(home.path(".fonts"));
        std::filesystem::copy_file(std::string(TEST_BINARY_DIR) + "/fonts/" +
                                       LogicalScreen::fontFile,
                                   home.path(std::string(".fonts/") + LogicalScreen::fontFile));
        setEnvironment("HOME", home.path());
    }
    void TearDown() override { setEnvironment("HOME", savedHome); }

    TemporaryFolder home;
    const std::string savedHome = environmentValue("HOME");
};

void expectSameAtlas(const FontAtlas& ahead, const FontAtlas& now)
{
    EXPECT_EQ(ahead.loaded, now.loaded);
    EXPECT_EQ(ahead.messages, now.messages);
    EXPECT_EQ(ahead.side, now.side);
    EXPECT_EQ(ahead.lineHeight, now.lineHeight);
    EXPECT_EQ(ahead.alphaOnly, now.alphaOnly);
    EXPECT_EQ(ahead.pixels, now.pixels);
    ASSERT_EQ(ahead.glyphs.size(), now.glyphs.size());
    for (std::size_t i = 0; i < now.glyphs.size(); ++i) {
        EXPECT_EQ(ahead.glyphs[i].x, now.glyphs[i].x) << i;
        EXPECT_EQ(ahead.glyphs[i].y, now.glyphs[i].y) << i;
        EXPECT_EQ(ahead.glyphs[i].advance, now.glyphs[i].advance) << i;
    }
}

TEST_F(FirstFrameLoadsThread, TheGlyphImagesAreTheOnesDecodedNow)
{
    FirstFrameLoads loads;
    EXPECT_EQ(loads.untaken(), loads.glyphs.size() + 3);
    RecordingDrawer ahead;
    GlyphPreload::run(ahead, loads.glyphs);
    EXPECT_EQ(loads.untaken(), 3u);
    RecordingDrawer now;
    GlyphPreload::run(now);
    const auto placedAhead = ahead.named("setGlyphTexture");
    const auto placedNow = now.named("setGlyphTexture");
    ASSERT_EQ(placedNow.size(), 43u);
    ASSERT_EQ(placedAhead.size(), placedNow.size());
    for (std::size_t i = 0; i < placedNow.size(); ++i)
        EXPECT_EQ(placedAhead[i].args, placedNow[i].args) << i;
    // A second run decodes here what was taken already.
    RecordingDrawer again;
    GlyphPreload::run(again, loads.glyphs);
    EXPECT_EQ(again.named("setGlyphTexture").size(), 43u);
}

// The title screen's first frame, given the loads or not, uploads the same
// textures and draws with them, and the font it adds is the one it would
// load. A load the frame left unused, or one under a name the drawing does
// not ask for (made again then), shows here.
TEST_F(FirstFrameLoadsThread, TheTitleScreenTakesTheRestInItsFirstFrameAndMakesNothingItself)
{
    RecordingDrawer plain;
    TitleScreen fresh(nullptr);
    stepAndDraw(fresh, plain);

    RecordingDrawer given; // another drawer: the screens' textures are made afresh
    {
        FirstFrameLoads loads;
        GlyphPreload::run(given, loads.glyphs);
        given.clear();
        TitleScreen title(nullptr, loads);
        stepAndDraw(title, given);
        EXPECT_EQ(loads.untaken(), 0u);
        stepAndDraw(title, given); // later frames find them made
    }

    const auto uploads = given.named("createTexture");
    ASSERT_EQ(plain.named("createTexture").size(), 2u);
    ASSERT_EQ(uploads.size(), 2u);
    for (std::size_t i = 0; i < uploads.size(); ++i) {
        EXPECT_EQ(uploads[i].texture, plain.named("createTexture")[i].texture) << i;
        EXPECT_EQ(uploads[i].args, plain.named("createTexture")[i].args) << i;
    }
    const auto drawnPlain = plain.named("drawSprite");
    const auto drawnGiven = given.named("drawSprite");
    ASSERT_FALSE(drawnPlain.empty());
    ASSERT_EQ(drawnGiven.size(), 2 * drawnPlain.size());
    for (std::size_t i = 0; i < drawnGiven.size(); ++i)
        EXPECT_EQ(drawnGiven[i].texture, drawnPlain[i % drawnPlain.size()].texture) << i;

    const auto loaded = plain.named("loadFont");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(given.named("loadFont").empty());
    ASSERT_EQ(given.addedFonts.size(), 1u);
    const FontAtlas now = FontAtlasRenderer::render(loaded[0].text, loaded[0].args[0]);
    ASSERT_TRUE(now.loaded);
    expectSameAtlas(given.addedFonts[0], now);
}

TEST_F(FirstFrameLoadsThread, WhatNobodyTakesIsFreed)
{
    // The sanitizers' leak check tells whether the pixels went.
    FirstFrameLoads untouched;
    FirstFrameLoads halfTaken;
    delete[] halfTaken.titleSky.get().pixels;
    EXPECT_EQ(halfTaken.untaken(), untouched.untaken() - 1);
}

} // namespace
