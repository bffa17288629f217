#include "tests/support/GameScreen.h"

#include "audio/AudioSingleton.h"
#include "game/Epilogue.h"
#include "game/GamePlay.h"
#include "game/TitleScreen.h"
#include "render/Drawer.h"

#include <memory>

namespace {
// The states never leave: a benchmark frame must not end the program or
// destroy the state that draws it.
class StayingTitle : public TitleScreen {
  public:
    StayingTitle() : TitleScreen(nullptr) {}

  protected:
    void leaveGame() override {}
    void handOver(const std::string&) override {}
};

class StayingPlay : public GamePlay {
  public:
    explicit StayingPlay(const std::string& level) : GamePlay(nullptr, level) {}
    StayingPlay(const std::string& level, const std::string& ghostFile)
        : GamePlay(nullptr, Setup{level, ghostFile, nullptr, false})
    {
    }

  protected:
    void leaveGame() override {}
    void handOver(const std::string&) override {}
};

class StayingEpilogue : public Epilogue {
  public:
    explicit StayingEpilogue(const std::string& scene) : Epilogue(nullptr, scene) {}

  protected:
    void leaveGame() override {}
};

// Holds the player at one place, so every frame shows the same part of the
// level; in the air it leaves its star trail as in a climb.
void holdAt(Player& player, float x, float y, bool inAir)
{
    player.x = x;
    player.y = y;
    player.vx = 0.0f;
    player.vy = 0.0f;
    player.inAir = inAir;
}

GameScreen playAt(const std::string& name, const std::string& level, float x, float y, bool inAir,
                  const std::string& ghostFile = std::string(), bool ghostHidden = false)
{
    auto play = std::make_shared<StayingPlay>(level, ghostFile);
    if (ghostHidden) play->actionPressed("Ghost");
    return {name,
            [play, x, y, inAir] {
                holdAt(play->body(), x, y, inAir);
                play->step();
            },
            [play](Drawer& drawer) { play->draw(drawer, 1.0f); }};
}

// The warp from its start to the hand-over, over and over: a wall jump in
// the tower at the winning speed, then 200 steps of rings.
GameScreen warp(const std::string& level)
{
    auto play = std::make_shared<std::unique_ptr<StayingPlay>>();
    return {"warp",
            [play, level] {
                if (!*play || (*play)->timeWarp().progress() >= 1.0f) {
                    *play = std::make_unique<StayingPlay>(level);
                    Player& body = (*play)->body();
                    holdAt(body, 128.0f, 800.0f, true);
                    body.vy = -1.6f;
                    body.wallJumping = true;
                }
                (*play)->step();
            },
            [play](Drawer& drawer) {
                if (*play) (*play)->draw(drawer, 1.0f);
            }};
}

GameScreen title()
{
    auto screen = std::make_shared<StayingTitle>();
    // The last page: background, title artwork and both lines of text.
    for (int page = 0; page < 5; ++page)
        screen->actionPressed("");
    return {"title", [screen] { screen->step(); },
            [screen](Drawer& drawer) { screen->draw(drawer, 1.0f); }};
}

GameScreen epilogue(const std::string& scene)
{
    auto screen = std::make_shared<StayingEpilogue>(scene);
    auto warmed = std::make_shared<bool>(false);
    return {"epilogue",
            [screen, warmed] {
                // Past the collapsing rings, with both texts on screen.
                if (!*warmed) {
                    *warmed = true;
                    for (int i = 0; i < 301; ++i)
                        screen->step();
                }
                screen->step();
            },
            [screen](Drawer& drawer) { screen->draw(drawer, 1.0f); }};
}

// The epilogue from its first step on, never starting again.
GameScreen epilogueStart(const std::string& scene)
{
    auto screen = std::make_shared<StayingEpilogue>(scene);
    return {"epilogue-start", [screen] { screen->step(); },
            [screen](Drawer& drawer) { screen->draw(drawer, 1.0f); }};
}

// The epilogue's first 41 steps, the rings collapsing from 3200 units
// across, over and over.
GameScreen epilogueRings(const std::string& scene)
{
    auto screen = std::make_shared<std::unique_ptr<StayingEpilogue>>();
    auto steps = std::make_shared<int>(0);
    return {"epilogue-rings",
            [screen, steps, scene] {
                if (!*screen || ++*steps > 41) {
                    *screen = std::make_unique<StayingEpilogue>(scene);
                    *steps = 1;
                }
                (*screen)->step();
            },
            [screen](Drawer& drawer) {
                if (*screen) (*screen)->draw(drawer, 1.0f);
            }};
}

unsigned char* noiseImage(std::uint32_t side)
{
    auto* pixels = new unsigned char[std::size_t(side) * side * 4];
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < std::size_t(side) * side * 4; ++i) {
        state = state * 1664525u + 1013904223u;
        pixels[i] = static_cast<unsigned char>(state >> 24);
    }
    for (std::size_t i = 3; i < std::size_t(side) * side * 4; i += 4)
        pixels[i] = 160;
    return pixels;
}
} // namespace

std::string GameScreen::ghostRun(const std::string& levelDirectory)
{
    return levelDirectory + "/../tests/replays/slow.replay";
}

const std::vector<std::string>& GameScreen::names()
{
    static const std::vector<std::string> all{"title", "play-yard",      "play-tower",
                                              "warp",  "epilogue-rings", "epilogue"};
    return all;
}

GameScreen GameScreen::make(const std::string& name, const std::string& levelDirectory)
{
    const std::string level = levelDirectory + "/episode1.png";
    if (name == "title") return title();
    // The yard: the start, standing on the floor of the first room.
    if (name == "play-yard") return playAt(name, level, 60.0f, 984.0f, false);
    // Inside the tower shaft, the level's column 128.
    if (name == "play-tower") return playAt(name, level, 128.0f, 800.0f, true);
    if (name == "warp") return warp(level);
    // Standing at the start, racing the recorded slow run, which walks a few
    // cells right and stands there from its 60th step to its 350th.
    if (name == "play-ghost" || name == "play-ghost-hidden")
        return playAt(name, level, 60.0f, 984.0f, false, ghostRun(levelDirectory),
                      name == "play-ghost-hidden");
    if (name == "epilogue-rings") return epilogueRings(levelDirectory + "/episode1Epilogue.png");
    if (name == "epilogue-start") return epilogueStart(levelDirectory + "/episode1Epilogue.png");
    return epilogue(levelDirectory + "/episode1Epilogue.png");
}

GameScreen GameScreen::reference()
{
    auto texture = std::make_shared<Drawer::TextureHandle>(0);
    return {"reference", [] {},
            [texture](Drawer& drawer) {
                if (*texture == 0) *texture = drawer.createTexture(noiseImage(256), 256, 256);
                drawer.drawSprite(*texture, 0, 0, 1280.0f / 256, 720.0f / 256, 1, 1, 1, 1);
                drawer.drawSprite(*texture, 0, 0, 1280.0f / 256, 720.0f / 256, 1, 1, 1, 1);
            }};
}

GameScreen GameScreen::clearOnly()
{
    return {"clear-only", [] {}, [](Drawer&) {}};
}
