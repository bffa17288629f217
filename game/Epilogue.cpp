#include "game/Epilogue.h"

#include "audio/AudioSingleton.h"
#include "game/Backdrop.h"
#include "game/ReplayEnding.h"
#include "game/RunTime.h"
#include "game/TextureCache.h"
#include "platform/BestTime.h"
#include "platform/FilePath.h"
#include "platform/TestLines.h"
#include "render/Drawer.h"
#include "render/LogicalScreen.h"

#include <iostream>

namespace {
constexpr Scene::Sky sky{{96, 96, 255, 255}, {255, 255, 255, 255}};

std::string sceneFile()
{
    return FilePath::dataDirectory().child("levels").child("episode1Epilogue.png").str();
}
} // namespace

const char* const Epilogue::laterText = "No! it's not far enough back...";
const char* const Epilogue::endText = "TO BE CONTINUED";
const char* const Epilogue::newBestText = "New best!";
const char* const Epilogue::notSavedText = "Best time not saved";

Epilogue::Epilogue(StateOwner* owner) : Epilogue(owner, sceneFile()) {}

Epilogue::Epilogue(StateOwner* owner, const std::string& scenePath)
    : GameState(owner), scene(scenePath, 60.0f, 944.0f, true, Backdrop::EpilogueSky)
{
    if (!showReplay()) recordRun();
}

void Epilogue::recordRun()
{
    runFrames = RunTime::takeFinished();
    if (!runFrames) return;
    const std::string path = BestTime::filePath();
    const std::optional<std::int32_t> before = path.empty() ? std::nullopt : BestTime::read(path);
    newBest = !before || *runFrames < *before;
    bestFrames = newBest ? runFrames : before;
    // A new best is called so only once it is kept.
    const bool saved = newBest && !path.empty() && BestTime::write(path, *runFrames, std::cout);
    runLine = "Time " + RunTime::text(*runFrames);
    bestLine = !newBest ? "Best " + RunTime::text(*bestFrames) : saved ? newBestText : notSavedText;
    TestLines::tell("run " + std::to_string(*runFrames) + " frames, best " +
                    std::to_string(*bestFrames) + " frames" + (newBest ? ", new best" : "") +
                    (newBest && !saved ? ", not saved" : ""));
}

void Epilogue::drawRunTime(Drawer& drawer, Drawer::FontHandle font) const
{
    if (!runFrames) return;
    drawer.drawText(runLine, font, 24, 480, LogicalScreen::width, 0.75f, 0, 0, 0, 1);
    drawer.drawText(bestLine, font, 24, 540, LogicalScreen::width, 0.75f, 0, 0, 0, 1);
}

Epilogue::~Epilogue() = default;

void Epilogue::actionPressed(const std::string& action)
{
    if (action == "Escape") {
        leaveGame();
        return;
    }
    pause.pressed(action);
}

void Epilogue::step()
{
    laterTextShown = laterTextDelay == 0;
    endTextShown = endTextDelay == 0;
    // Nothing moves or counts while paused, the texts' delays included.
    if (pause.active()) return;
    if (scene.advance()) scene.warp.advance();
    // The player cannot act: nothing is held, no jump is asked for.
    scene.step(Player::Keys{});
    // The texts count down as the step ends, the chord the moment the
    // second one is due.
    if (laterTextDelay > 0) --laterTextDelay;
    if (endTextDelay > 0 && --endTextDelay == 0) AudioSingleton::instance().playBom();
}

void Epilogue::draw(Drawer& drawer, float between)
{
    const bool paused = pause.active();
    const Drawer::FontHandle textFont = TextureCache::font(drawer, LogicalScreen::fontFile, 64);
    // Paused, the world stands exactly where its last step left it.
    scene.draw(drawer, sky, paused ? 1.0f : between);
    scene.warp.draw(drawer);
    if (laterTextShown) {
        drawer.drawText(laterText, textFont, 24, 400, LogicalScreen::width, 1, 0, 0, 0, 1);
        drawRunTime(drawer, textFont);
    }
    if (endTextShown) drawer.drawText(endText, textFont, 360, 200, 1024, 1, 1, 0, 0, 1);
    if (paused) pause.drawOverlay(drawer);
}

bool Epilogue::showReplay()
{
    const std::optional<ReplayEnding::Result> replay = ReplayEnding::take();
    if (!replay) return false;
    runFrames = replay->steps;
    runLine = "Time " + RunTime::text(replay->steps);
    bestLine = replay->reachedWarp ? "" : ReplayEnding::notReachedText;
    TestLines::tell("replay " + std::to_string(replay->steps) + " steps, " +
                    RunTime::text(replay->steps) + ", " +
                    (replay->reachedWarp ? "reaches the warp" : ReplayEnding::notReachedText));
    return true;
}
