/*
 * Runs a play of the level up to the hand-over. Each unpaused step goes through advance, which
 * takes one set of actions from the keys or the replay, moves the scene by it, counts it and tests
 * for the win; after the win the same call moves the warp instead. Direction and jump presses just
 * set flags for the next step to read. onBar runs on the audio thread and shares only the atomic
 * speed with the steps, so the constructor sets the listener last and the destructor removes it
 * first.
 */
#include "game/GamePlay.h"

#include "audio/RandomSource.h"
#include "game/Backdrop.h"
#include "game/GameVersion.h"
#include "game/MapHash.h"
#include "game/ReplayFiles.h"
#include "game/RunRecord.h"
#include "game/RunTime.h"
#include "game/TextureCache.h"
#include "platform/TestLines.h"
#include "render/Drawer.h"
#include "render/LogicalScreen.h"

#include <iostream>

namespace {
constexpr Scene::Sky sky{{112, 96, 128, 255}, {255, 255, 255, 255}};

constexpr std::array<int, 9> melodySteps{0, 1, 2, 4, 7, 10, 12, 13, 14};
constexpr int bassRow = 0;
constexpr int padRow = 1;
constexpr int melodyRow = 2;

int keyIndex(const std::string& action)
{
    if (action == "P1Up") return Player::Up;
    if (action == "P1Left") return Player::Left;
    if (action == "P1Right") return Player::Right;
    if (action == "P1Down") return Player::Down;
    return -1;
}
} // namespace

GamePlay::GamePlay(StateOwner* owner)
    : GamePlay(owner, Setup{PlayRules::levelFile(), ReplayFiles::bestRunPath(), nullptr, true})
{
}

GamePlay::GamePlay(StateOwner* owner, const std::string& levelPath)
    : GamePlay(owner, Setup{levelPath, std::string(), nullptr, false})
{
}

GamePlay::GamePlay(StateOwner* owner, const Setup& setup)
    : PausableState(owner),
      scene(setup.levelPath, PlayRules::startX, PlayRules::startY, false, Backdrop::PlaySky),
      keepsRun(setup.keepsRun)
{
    if (setup.replay) playback.emplace(setup.replay);
    // Needs the map already built, since the ghost's run is checked on it; an empty path gives no
    // ghost.
    scene.ghost = Ghost::load(setup.ghostFile, scene.map, std::cout);
    recorded.gameVersion = GameVersion::text();
    recorded.levelHash = MapHash::of(scene.map);
    // Room for a long run's changes of keys, so a step seldom allocates.
    recorded.stretches.reserve(4096);
    // Last, because onBar may run on the audio thread as soon as the listener is set.
    startMusic();
}

GamePlay::~GamePlay()
{
    stopMusic();
}

void GamePlay::startMusic()
{
    AudioSingleton& audio = AudioSingleton::instance();
    for (int step = 0; step <= 12; step += 2)
        audio.toggleStep(bassRow, step, 7);
    audio.toggleStep(bassRow, 14, 6);
    audio.restart();
    audio.setListener(this);
}

void GamePlay::stopMusic()
{
    AudioSingleton& audio = AudioSingleton::instance();
    // Waits for a bar call in progress, so nothing reaches this object later.
    audio.setListener(nullptr);
    // Once the listener is gone, or a late bar could put notes back into the cleared rows.
    audio.clearAll();
}

void GamePlay::onBar()
{
    AudioSingleton& audio = AudioSingleton::instance();
    // Starts at -2, so the first bar gives -1 and sets no pad note; the second gives 0 and sets
    // padNotes[0], and from then on the eight notes go round.
    barCounter = (barCounter + 1) % 8;
    if (barCounter >= 0) audio.toggleStep(padRow, 0, padNotes[barCounter]);
    if (publishedSpeed.load() > 0.5f) {
        RandomSource& random = RandomSource::instance();
        for (int step : melodySteps)
            audio.toggleStep(melodyRow, step, random.nextInt(8));
    } else {
        for (int step : melodySteps)
            audio.toggleStep(melodyRow, step, -1);
    }
}

void GamePlay::actionPressed(const std::string& action)
{
    // The ghost is a matter of the view: paused or not, G shows or hides it.
    if (action == "Ghost") {
        if (scene.ghost) {
            scene.ghost->toggle();
            TestLines::tell(scene.ghost->isShown() ? "ghost shown" : "ghost hidden");
        }
        // Returning here keeps the press from the pause, which after a lost focus would take it as
        // the key to resume.
        return;
    }
    PausableState::actionPressed(action);
}

void GamePlay::playPressed(const std::string& action)
{
    if (playback) return;
    if (action == "Action") {
        scene.player.requestJump();
        return;
    }
    const int key = keyIndex(action);
    if (key >= 0) keys[key] = tapped[key] = true;
}

void GamePlay::actionReleased(const std::string& action)
{
    // Unlike a press, a release is not stopped by the pause, so a key let go meanwhile does not
    // stay held afterwards.
    const int key = keyIndex(action);
    if (key >= 0) keys[key] = false;
}

void GamePlay::playStep()
{
    advance();
    // The warp is complete once the move after this step would reach 1.0;
    // a replay that ran out goes without it. Destroys this object: nothing
    // may follow.
    if ((finished && scene.warp.nextProgress() >= 1.0f) || ranOut) handOver("Epilogue");
}

void GamePlay::advance()
{
    // On from the last step: the world, and the warp once it shows.
    scene.advance();
    if (finished) {
        scene.warp.advance();
        return;
    }
    if (ranOut) return;
    StepActions actions;
    // A replay that runs out leaves playSteps at the steps really played, as this one is not
    // counted.
    if (!takeActions(actions)) {
        ranOut = true;
        TestLines::tell("the replay ends in " + std::to_string(playSteps) + " steps");
        return;
    }
    if (playSteps == 0) TestLines::tell("play starts");
    // Added before the win test, so the replay kept by won includes the winning step.
    if (!playback) recorded.add(actions);
    scene.step(actions);
    ++playSteps;
    RunTime::format(playSteps, formattedTime);
    timeText.assign("Time ");
    timeText.append(formattedTime);
    publishedSpeed.store(scene.player.speed());
    if (PlayRules::won(scene.player)) won();
}

bool GamePlay::takeActions(StepActions& actions)
{
    if (playback) return playback->next(actions);
    for (std::size_t i = 0; i < keys.size(); ++i)
        actions.keys[i] = keys[i] || tapped[i];
    // A tap counts for one step; a key still held goes on through keys.
    tapped = {};
    // Only read here: Player::step clears the request once it has moved the body.
    actions.jump = scene.player.jumpRequested;
    return true;
}

void GamePlay::won()
{
    finished = true;
    scene.player.startWarp();
    TestLines::tell("won in " + std::to_string(playSteps) + " steps");
    if (playback) return;
    recorded.stepsToWin = playSteps;
    if (keepsRun) RunRecord::keepReplays(recorded, std::cout);
}

std::optional<RunResult> GamePlay::ending() const
{
    if (!finished && !ranOut) return std::nullopt;
    RunResult result;
    result.steps = playSteps;
    result.replay = playback.has_value();
    result.reachedWarp = !ranOut;
    return result;
}

void GamePlay::handOver(const std::string& stateName)
{
    // Call only when the play is finished or ran out; before that, ending is empty and must not be
    // dereferenced.
    RunResult result = *ending();
    if (!result.replay) result = RunRecord::keepTime(result.steps, std::cout);
    switchState(stateName, result);
}

void GamePlay::drawWorld(Drawer& drawer, float between)
{
    scene.draw(drawer, sky, between);
    drawSpeedBar(drawer);
    if (playback) playback->drawLabel(drawer);
    if (finished) scene.warp.draw(drawer);
}

void GamePlay::drawSpeedBar(Drawer& drawer) const
{
    const Drawer::FontHandle hudFont = TextureCache::font(drawer, LogicalScreen::fontFile, 64);
    const Player& player = scene.player;
    drawer.drawText("Speed:", hudFont, 384, 40, 1024, 1, 1, 1, 1, 1);
    drawer.drawText("88mph", hudFont, 1024, 112, 512, 1, 1, 1, 1, 1);
    drawer.fillRect(640, 32, 608, 64, 255, 255, 255, 255);
    drawer.fillRect(644, 36, 600, 56, 0, 0, 0, 255);
    // Reaches the white mark at the winning speed: 1.5 * 300 = 450, and 648 + 450 = 1098. The bar
    // is empty unless wallJumping is set, as boostSpeed is then 0.
    drawer.fillRect(648, 40, player.boostSpeed() * 300.0f, 48, 255, 0, 0, 255);
    drawer.fillRect(1098, 28, 8, 72, 255, 255, 255, 255);
    // The run's time, small under the bar.
    drawer.drawText(timeText, hudFont, 648, 104, 512, 0.5f, 1, 1, 1, 1);
}
