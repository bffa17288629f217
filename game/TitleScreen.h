#pragma once

#include "app/GameState.h"
#include "render/Drawer.h"

#include <array>
#include <cstdint>
#include <string>

class FirstFrameLoads;

// The story, one line per page, each page announced by a chord; then the
// title artwork and the call to play. Any key but Escape turns the page or,
// on the last pages, starts the level.
class TitleScreen : public GameState {
  public:
    explicit TitleScreen(StateOwner* owner);
    // The first state: its first frame takes what it shows from `loads`,
    // which must last until then.
    TitleScreen(StateOwner* owner, FirstFrameLoads& loads);
    ~TitleScreen() override;

    void step() override;
    void draw(Drawer& drawer, float between) override;
    void actionPressed(const std::string& action) override;
    std::string name() override { return "TitleScreen"; }

    std::int32_t page() const { return storyPage; }

    static const std::array<std::string, 6> storyLines;

  protected:
    virtual void leaveGame() { quit(); }
    virtual void handOver(const std::string& stateName) { switchState(stateName); }

  private:
    // What one story page shows.
    struct Page {
        std::int32_t number;
        Drawer::FontHandle font;
        Drawer::TextureHandle artwork;
    };
    static void paintPage(Drawer& drawer, const Page& page);

    void takeLoads(Drawer& drawer);
    void enterNextPage();

    FirstFrameLoads* loads = nullptr; // until the first frame takes from it

    std::int32_t storyPage = 0;
    // The page a step shows: the one it found, before its count turns on.
    std::int32_t shownPage = 0;
    std::int32_t pageDelay = 30;
};
