#include <gtest/gtest.h>

#include "audio/AudioSingleton.h"
#include "game/Epilogue.h"
#include "game/GamePlay.h"
#include "game/TitleScreen.h"
#include "platform/Environment.h"
#include "render/GlyphTextLayout.h"
#include "render/LogicalScreen.h"
#include "render/TextLayout.h"
#include "render/gl/FontAtlasRenderer.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/StepAndDraw.h"
#include "tests/support/TemporaryFolder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

std::string levelFile(const char* name)
{
    return std::string(TEST_SOURCE_DIR) + "/levels/" + name;
}

struct Drawn {
    std::string screen;
    std::string text;
    float x, y, lineWidth, scale;
    std::string fontFile;
    float pointSize;
};

// Every text a screen draws over its frames, once each, with the font the
// screen asked for.
// The drawer is shared: the screens keep their fonts for the drawer they
// were loaded with.
void collect(const std::string& screen, GameState& state, int frames, RecordingDrawer& drawer,
             std::vector<std::pair<std::string, float>>& known, std::vector<Drawn>& out)
{
    std::set<std::string> seen;
    for (int frame = 0; frame < frames; ++frame) {
        drawer.clear();
        stepAndDraw(state, drawer);
        for (const auto& call : drawer.calls)
            if (call.op == "loadFont") known.push_back({call.text, call.args[0]});
        for (const auto& call : drawer.named("drawText")) {
            if (!seen.insert(call.text).second) continue;
            ASSERT_GE(call.texture, 1u) << screen << ": " << call.text;
            ASSERT_LE(call.texture, known.size()) << screen << ": " << call.text;
            const auto& font = known[call.texture - 1];
            out.push_back({screen, call.text, call.args[0], call.args[1], call.args[2],
                           call.args[3], font.first, font.second});
        }
    }
}

struct Edges {
    float right = 0.0f;
    float bottom = 0.0f;
};

// As OpenGLFont draws it.
Edges withFont(const Drawn& d, const FontAtlas& atlas)
{
    std::vector<float> advances;
    for (const GlyphInfo& glyph : atlas.glyphs)
        advances.push_back(glyph.advance);
    Edges edges;
    for (const auto& placed :
         TextLayout::layout(d.text, advances, d.lineWidth, d.scale, atlas.lineHeight)) {
        const GlyphInfo& glyph = atlas.glyphs[std::size_t(placed.index)];
        edges.right = std::max(edges.right, placed.x + glyph.xOffset + glyph.width * d.scale);
        edges.bottom = std::max(edges.bottom, placed.y + (atlas.lineHeight + 2.0f) * d.scale);
    }
    return edges;
}

// As the drawer draws it with the built-in glyph images (64 x 64, so the
// advance is the glyph's side).
Edges withGlyphs(const Drawn& d)
{
    const float side = 32.0f * d.scale;
    const auto extent =
        GlyphTextLayout::extent(GlyphTextLayout::layout(d.text, d.lineWidth, side, side), side);
    return {extent.right, extent.bottom};
}

} // namespace

// Every text of every screen stays inside the logical screen, with the
// shipped font and with the built-in glyphs that stand in when it cannot be
// loaded.
TEST(ScreenTextFit, EveryTextFitsTheScreenWithEitherFont)
{
    std::vector<Drawn> drawn;
    RecordingDrawer drawer;
    std::vector<std::pair<std::string, float>> fonts;
    {
        TitleScreen title(nullptr);
        collect("title", title, 800, drawer, fonts, drawn);
    }
    {
        AudioSingleton::instance().clearAll();
        GamePlay play(nullptr, levelFile("episode1.png"));
        collect("play", play, 5, drawer, fonts, drawn);
        AudioSingleton::instance().clearAll();
    }
    {
        Epilogue epilogue(nullptr, levelFile("episode1Epilogue.png"));
        collect("epilogue", epilogue, 400, drawer, fonts, drawn);
    }
    ASSERT_GE(drawn.size(), 9u); // the story's lines, the heads-up labels, the epilogue's
    // The shipped font, found where a player's fonts are: a private home's.
    TemporaryFolder home;
    std::filesystem::create_directories(home.path(".fonts"));
    struct HomeBack {
        std::string saved = environmentValue("HOME");
        ~HomeBack() { setEnvironment("HOME", saved); }
    } homeBack;
    setEnvironment("HOME", home.path());
    std::map<std::pair<std::string, float>, FontAtlas> atlases;
    for (const Drawn& d : drawn) {
        auto key = std::make_pair(d.fontFile, d.pointSize);
        if (!atlases.count(key)) {
            const std::string copy = home.path(".fonts/" + d.fontFile);
            if (!std::filesystem::exists(copy))
                std::filesystem::copy_file(std::string(TEST_BINARY_DIR) + "/fonts/" + d.fontFile,
                                           copy);
            atlases.emplace(key, FontAtlasRenderer::render(d.fontFile, d.pointSize));
        }
        const FontAtlas& atlas = atlases.at(key);
        ASSERT_TRUE(atlas.loaded) << d.fontFile << ": " << atlas.messages;
        const std::pair<const char*, Edges> ways[] = {{"shipped font", withFont(d, atlas)},
                                                      {"built-in glyphs", withGlyphs(d)}};
        for (const auto& [way, edges] : ways) {
            EXPECT_LE(d.x + edges.right, float(LogicalScreen::width))
                << d.screen << ", " << way << ": \"" << d.text << "\" runs off the right edge";
            EXPECT_LE(d.y + edges.bottom, float(LogicalScreen::height))
                << d.screen << ", " << way << ": \"" << d.text << "\" runs off the bottom";
        }
    }
}
