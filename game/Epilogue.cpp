#include "game/Epilogue.h"

#include "audio/AudioSingleton.h"
#include "game/Backdrop.h"
#include "game/TextureCache.h"
#include "platform/FilePath.h"
#include "render/Drawer.h"
#include "render/LogicalScreen.h"

namespace {
constexpr Scene::Sky sky{{96, 96, 255, 255}, {255, 255, 255, 255}};

std::string sceneFile()
{
    return FilePath::dataDirectory().child("levels").child("episode1Epilogue.png").str();
}
} // namespace

const char* const Epilogue::laterText = "No! it's not far enough back...";
const char* const Epilogue::endText = "TO BE CONTINUED";

Epilogue::Epilogue(StateOwner* owner) : Epilogue(owner, sceneFile()) {}

Epilogue::Epilogue(StateOwner* owner, const std::string& scenePath)
    : GameState(owner), scene(scenePath, 60.0f, 944.0f, true, Backdrop::EpilogueSky)
{
}

Epilogue::~Epilogue() = default;

void Epilogue::actionPressed(const std::string& action)
{
    if (action == "Escape") leaveGame();
}

void Epilogue::updateAndDraw(Drawer& drawer)
{
    if (scene.advance()) scene.warp.advance();
    // The player cannot act: nothing is held, no jump is asked for.
    scene.step(Player::Keys{});
    draw(drawer);
    // The texts count down as the frame ends, the chord the moment the
    // second one is due.
    if (laterTextDelay > 0) --laterTextDelay;
    if (endTextDelay > 0 && --endTextDelay == 0) AudioSingleton::instance().playBom();
}

void Epilogue::draw(Drawer& drawer) const
{
    const Drawer::FontHandle textFont = TextureCache::font(drawer, LogicalScreen::fontFile, 64);
    scene.draw(drawer, sky);
    scene.warp.draw(drawer);
    if (laterTextDelay == 0)
        drawer.drawText(laterText, textFont, 24, 400, LogicalScreen::width, 1, 0, 0, 0, 1);
    if (endTextDelay == 0) drawer.drawText(endText, textFont, 360, 200, 1024, 1, 1, 0, 0, 1);
}
