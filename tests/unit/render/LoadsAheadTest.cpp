// Images and fonts made on a thread of their own for the first frame: what
// the main thread takes is what it would have made itself, byte for byte,
// while the main thread decodes images of its own at the same time.

#include "assets/EmbeddedAssets.h"
#include "platform/Environment.h"
#include "render/FontAtlas.h"
#include "render/FontsAhead.h"
#include "render/GlyphPreload.h"
#include "render/ImageLoader.h"
#include "render/ImagesAhead.h"
#include "render/LogicalScreen.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The reference for images decoded ahead. An unknown name gives an image without pixels; otherwise
// the caller must delete[] them.
DecodedImage decodeNow(const std::string& name)
{
    const EmbeddedAsset asset = embeddedAsset(name);
    return ImageLoader().loadFromMemory(asset.data, asset.size);
}

// Missing pixels on either side count as a difference, so two failed decodes cannot pass as equal.
// The sizes are compared first, which makes the byte count valid for both buffers.
bool samePixels(const DecodedImage& a, const DecodedImage& b)
{
    return a.width == b.width && a.height == b.height && a.pixels && b.pixels &&
           std::memcmp(a.pixels, b.pixels, std::size_t(a.width) * a.height * 4) == 0;
}

TEST(ImagesAheadThread, TakenImagesAreThoseDecodedNowAndAMissingNameGivesNoPixels)
{
    const std::vector<std::string> names{"title.png", "background.jpg", "no-such.png"};
    ImagesAhead::begin(names);
    // Glyph images decoded here meanwhile, as the game does before its first frame.
    for (int slot = 0; slot < 4; ++slot) {
        char glyph[32];
        std::snprintf(glyph, sizeof glyph, "glyphs/glyph%02d.png", slot);
        const DecodedImage image = decodeNow(glyph);
        EXPECT_NE(image.pixels, nullptr) << glyph;
        delete[] image.pixels;
    }
    // Taken in another order than begun, because images are asked for by name and not by position.
    for (const std::string& name : {names[1], names[0]}) {
        const std::optional<DecodedImage> ahead = ImagesAhead::take(name);
        ASSERT_TRUE(ahead) << name;
        const DecodedImage now = decodeNow(name);
        EXPECT_TRUE(samePixels(*ahead, now)) << name;
        // take() hands over the pixels, so they are freed here just like those decoded directly.
        delete[] ahead->pixels;
        delete[] now.pixels;
        EXPECT_FALSE(ImagesAhead::take(name)) << name; // taken once
    }
    // A name that was begun but could not be decoded still gives a result, one without pixels. An
    // empty optional instead means the name was never begun or is already taken.
    const std::optional<DecodedImage> missing = ImagesAhead::take("no-such.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->pixels, nullptr);
    EXPECT_FALSE(ImagesAhead::take("cloud.png")); // never begun
    // finish() returns how many results nobody took; here all three were, the failed one included.
    EXPECT_EQ(ImagesAhead::finish(), 0u);

    // A new batch may begin once the previous one is finished, even with the same names. The count
    // of 3 below again includes the image that does not exist.
    ImagesAhead::begin(names);
    EXPECT_EQ(ImagesAhead::finish(), 3u); // nobody took them: freed
}

TEST(ImagesAheadThread, GlyphPreloadTakesTheGlyphImagesDecodedAhead)
{
    // Recorded before anything is begun, so this run has to decode the images itself and serves as
    // the reference.
    RecordingDrawer decodedNow;
    GlyphPreload::run(decodedNow);
    ImagesAhead::begin(GlyphPreload::imageNames());
    RecordingDrawer decodedAhead;
    GlyphPreload::run(decodedAhead);
    // A name in imageNames() that run() does not ask for would be left over and counted here.
    EXPECT_EQ(ImagesAhead::finish(), 0u); // every one taken
    const auto now = decodedNow.named("setGlyphTexture");
    const auto ahead = decodedAhead.named("setGlyphTexture");
    ASSERT_EQ(ahead.size(), now.size());
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_EQ(ahead[i].args, now[i].args) << i;
}

TEST(FontsAheadThread, AnAtlasRenderedAheadIsTheOneRenderedNowWithTheSameMessages)
{
    // A private home holding the game's font in its font folder.
    TemporaryFolder home;
    std::filesystem::create_directories(home.path(".fonts"));
    // The copy gets a name of its own, so that finding it shows the private folder was searched
    // and not an installed copy of the same font.
    std::filesystem::copy_file(std::string(TEST_BINARY_DIR) + "/fonts/" + LogicalScreen::fontFile,
                               home.path(".fonts/AheadTestFont.ttf"));
    home.write(".fonts/AheadBroken.ttf", "not a font");
    const std::string savedHome = environmentValue("HOME");
    // Has to happen before begin(), whose thread looks the fonts up, and must hold until make()
    // below has found the same file.
    setEnvironment("HOME", home.path());

    // One font that works, one file that exists but is no font, and one name without a file, so
    // that both kinds of failure come back from the thread.
    FontsAhead::begin({{"AheadTestFont.ttf", 30}, {"AheadBroken.ttf", 30}, {"NoSuch.ttf", 12}});
    const std::optional<FontAtlas> font = FontsAhead::take("AheadTestFont.ttf", 30);
    // The size is part of the key. A request that does not match leaves the begun fonts as they
    // are, as the count of 0 below confirms.
    EXPECT_FALSE(FontsAhead::take("AheadTestFont.ttf", 31)); // another size: not begun
    const std::optional<FontAtlas> missing = FontsAhead::take("NoSuch.ttf", 12);
    const std::optional<FontAtlas> broken = FontsAhead::take("AheadBroken.ttf", 30);
    EXPECT_EQ(FontsAhead::finish(), 0u);

    // An empty optional would mean the font was never begun. A font that failed is still present,
    // with loaded false and the reason in messages.
    ASSERT_TRUE(font && missing && broken);
    const FontAtlas now = FontAtlas::make("AheadTestFont.ttf", 30);
    // Without this, two atlases that both failed to load could compare as equal.
    ASSERT_TRUE(now.loaded);
    EXPECT_TRUE(font->loaded);
    EXPECT_EQ(font->messages, "");
    EXPECT_EQ(font->side, now.side);
    EXPECT_EQ(font->lineHeight, now.lineHeight);
    EXPECT_EQ(font->alphaOnly, now.alphaOnly);
    // Compares the whole atlas picture, not a sample.
    EXPECT_EQ(font->pixels, now.pixels);
    ASSERT_EQ(font->glyphs.size(), now.glyphs.size());
    for (std::size_t i = 0; i < now.glyphs.size(); ++i) {
        EXPECT_EQ(font->glyphs[i].x, now.glyphs[i].x) << i;
        EXPECT_EQ(font->glyphs[i].advance, now.glyphs[i].advance) << i;
    }
    EXPECT_FALSE(missing->loaded);
    // An absent file and an unreadable one are told apart by "find" and "load". The text travels
    // in the atlas, so whoever takes it can still report the failure.
    EXPECT_EQ(missing->messages, "OpenGLFont: Could not find font: NoSuch.ttf\n");
    EXPECT_FALSE(broken->loaded);
    EXPECT_EQ(broken->messages, "OpenGLFont: Could not load font: AheadBroken.ttf\n");
    setEnvironment("HOME", savedHome);
}

} // namespace
