#include "game/TitleScreen.h"

#include "app/FirstFrameLoads.h"
#include "audio/AudioSingleton.h"
#include "game/Backdrop.h"
#include "game/TextureCache.h"
#include "render/Drawer.h"
#include "render/LogicalScreen.h"

#include <algorithm>

namespace {
constexpr std::int32_t pageSteps = 120;
constexpr const char* artwork = "title.png";
constexpr float storyPointSize = 48;
// Backdrop::paintTitleSky's picture.
constexpr const char* skyPicture = "background.jpg";
} // namespace

const std::array<std::string, 6> TitleScreen::storyLines{
    "",
    "Trapped in a world which was never meant to be",
    "Where nobody even remembers your name",
    "You have only one hope to put right what once went wrong...",
    "",
    "Now go! Run! Wall jump to the past!",
};

TitleScreen::TitleScreen(StateOwner* owner) : GameState(owner) {}

TitleScreen::TitleScreen(StateOwner* owner, FirstFrameLoads& loads)
    : GameState(owner), loads(&loads)
{
}

TitleScreen::~TitleScreen() = default;

void TitleScreen::step()
{
    shownPage = storyPage;
    // The last page keeps counting below zero and never turns again.
    if (--pageDelay == 0) {
        ++storyPage;
        if (storyPage < 6) {
            pageDelay = pageSteps;
            AudioSingleton::instance().playBom();
        }
    }
}

void TitleScreen::draw(Drawer& drawer, float)
{
    if (loads) takeLoads(drawer);
    // All made in the first frame, so no later page waits for a decode.
    const Drawer::TextureHandle titleTexture = TextureCache::texture(drawer, artwork, false);
    const Drawer::FontHandle storyFont =
        TextureCache::font(drawer, LogicalScreen::fontFile, storyPointSize);

    // Nothing on a page moves: the whole page is one still. The painter
    // holds one reference, small enough for the function object to keep
    // without allocating in every frame.
    const Page shown{std::min<std::int32_t>(shownPage, 5), storyFont, titleTexture};
    drawer.drawStill(Backdrop::TitlePages + std::uint32_t(shown.number),
                     [&shown](Drawer& painter) { paintPage(painter, shown); });
}

void TitleScreen::actionPressed(const std::string& action)
{
    if (action == "Escape") {
        leaveGame();
        return;
    }
    if (storyPage < 5) {
        enterNextPage();
        return;
    }
    // The artwork is shown on no other screen.
    TextureCache::release(artwork, false);
    // Destroys this object: nothing may follow.
    handOver("GamePlay");
}

void TitleScreen::takeLoads(Drawer& drawer)
{
    TextureCache::textureFrom(drawer, artwork, false, loads->titleArtwork.get());
    TextureCache::textureFrom(drawer, skyPicture, false, loads->titleSky.get());
    TextureCache::fontFrom(drawer, LogicalScreen::fontFile, storyPointSize, loads->storyFont.get());
    loads = nullptr;
}

void TitleScreen::enterNextPage()
{
    ++storyPage;
    pageDelay = pageSteps;
    AudioSingleton::instance().playBom();
}

void TitleScreen::paintPage(Drawer& drawer, const Page& page)
{
    Backdrop::paintTitleSky(drawer);
    drawer.drawText(storyLines[std::min<std::int32_t>(page.number, 4)], page.font, 128, 400, 1024,
                    1, 1, 1, 0, 1);
    if (page.number > 3) drawer.drawSprite(page.artwork, 128, 0, 1, 1, 1, 1, 1, 1);
    if (page.number > 4) drawer.drawText(storyLines[5], page.font, 128, 640, 1024, 1, 1, 0, 1, 1);
}
