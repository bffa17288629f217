#include "game/Epilogue.h"

#include "audio/AudioSingleton.h"
#include "game/Backdrop.h"
#include "game/RunTime.h"
#include "game/TextureCache.h"
#include "platform/FilePath.h"
#include "platform/TestLines.h"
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
const char* const Epilogue::newBestText = "New best!";
const char* const Epilogue::notSavedText = "Best time not saved";
const char* const Epilogue::notReachedText = "does not reach the warp";

Epilogue::Epilogue(StateOwner* owner, const std::optional<RunResult>& run)
    : Epilogue(owner, sceneFile(), run)
{
}

Epilogue::Epilogue(StateOwner* owner, const std::string& scenePath,
                   const std::optional<RunResult>& run)
    : PausableState(owner), scene(scenePath, 60.0f, 944.0f, true, Backdrop::EpilogueSky)
{
    if (!run) return;
    if (run->replay)
        showReplay(*run);
    else
        showRun(*run);
}

void Epilogue::showRun(const RunResult& result)
{
    runFrames = result.steps;
    bestFrames = result.best;
    newBest = result.newBest;
    runLine = "Time " + RunTime::text(result.steps);
    // A new best is called so only once it is kept.
    if (!newBest)
        bestLine = "Best " + RunTime::text(result.best);
    else
        bestLine = result.saved ? newBestText : notSavedText;
}

void Epilogue::showReplay(const RunResult& result)
{
    runFrames = result.steps;
    runLine = "Time " + RunTime::text(result.steps);
    bestLine = result.reachedWarp ? "" : notReachedText;
    TestLines::tell("replay " + std::to_string(result.steps) + " steps, " +
                    RunTime::text(result.steps) + ", " +
                    (result.reachedWarp ? "reaches the warp" : notReachedText));
}

void Epilogue::drawRunTime(Drawer& drawer, Drawer::FontHandle font) const
{
    if (!runFrames) return;
    drawer.drawText(runLine, font, 24, 480, LogicalScreen::width, 0.75f, 0, 0, 0, 1);
    drawer.drawText(bestLine, font, 24, 540, LogicalScreen::width, 0.75f, 0, 0, 0, 1);
}

Epilogue::~Epilogue() = default;

void Epilogue::step()
{
    // Paused or not: a step shows the texts due when it began.
    laterTextShown = laterTextDelay == 0;
    endTextShown = endTextDelay == 0;
    PausableState::step();
}

void Epilogue::playStep()
{
    // The texts' delays count only here, never while paused.
    if (scene.advance()) scene.warp.advance();
    // The player cannot act: nothing is held, no jump is asked for.
    scene.step(StepActions{});
    // The texts count down as the step ends, the chord the moment the
    // second one is due.
    if (laterTextDelay > 0) --laterTextDelay;
    if (endTextDelay > 0 && --endTextDelay == 0) AudioSingleton::instance().playBom();
}

void Epilogue::drawWorld(Drawer& drawer, float between)
{
    const Drawer::FontHandle textFont = TextureCache::font(drawer, LogicalScreen::fontFile, 64);
    scene.draw(drawer, sky, between);
    scene.warp.draw(drawer);
    if (laterTextShown) {
        drawer.drawText(laterText, textFont, 24, 400, LogicalScreen::width, 1, 0, 0, 0, 1);
        drawRunTime(drawer, textFont);
    }
    if (endTextShown) drawer.drawText(endText, textFont, 360, 200, 1024, 1, 1, 0, 0, 1);
}
