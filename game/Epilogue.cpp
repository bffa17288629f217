#include "game/Epilogue.h"

#include "audio/AudioSingleton.h"
#include "game/Backdrop.h"
#include "game/TextureFactory.h"
#include "platform/FilePath.h"
#include "render/Drawer.h"

namespace {
bool resourcesMade = false;
Drawer::TextureHandle backgroundTexture = 0;
Drawer::FontHandle textFont = 0;

std::string sceneFile()
{
    return FilePath::dataDirectory().child("levels").child("episode1Epilogue.png").str();
}
} // namespace

const char* const Epilogue::laterText = "No! it's not far enough back...";
const char* const Epilogue::endText = "TO BE CONTINUED";

Epilogue::Epilogue(StateOwner* owner) : Epilogue(owner, sceneFile()) {}

Epilogue::Epilogue(StateOwner* owner, const std::string& scenePath)
    : GameState(owner), map(scenePath), player(60.0f, 944.0f), warp(true)
{
}

Epilogue::~Epilogue() = default;

void Epilogue::actionPressed(const std::string& action)
{
    if (action == "Escape") leaveGame();
}

void Epilogue::updateAndDraw(Drawer& drawer)
{
    if (!resourcesMade) {
        resourcesMade = true;
        backgroundTexture = TextureFactory::fromEmbedded(drawer, "background.jpg", false);
        textFont = drawer.loadFont("MarsNeedsCunnilingus.ttf", 64.0f);
    }

    player.step(Player::Keys{}, map);
    if (player.inAir) trail.emit(player);

    const float cx = player.x + 1.5f;
    const float cy = player.y - 1.5f;

    drawer.fillGradientRect(0, 0, 1280, 720, 96, 96, 255, 255, 255, 255, 255, 255);
    Backdrop::addPicture(drawer, backgroundTexture);

    clouds.draw(drawer, cx, cy);
    tiles.draw(drawer, map, cx, cy);
    trail.draw(drawer, cx, cy);
    player.draw(drawer);
    warp.draw(drawer);

    if (laterTextDelay == 0)
        drawer.drawText(laterText, textFont, 24, 400, 1280, 1, 0, 0, 0, 1);
    else
        --laterTextDelay;

    if (endTextDelay == 0) {
        drawer.drawText(endText, textFont, 360, 200, 1024, 1, 1, 0, 0, 1);
    } else if (--endTextDelay == 0) {
        AudioSingleton::instance().playBom();
    }
}
