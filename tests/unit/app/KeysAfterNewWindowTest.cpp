#include "app/EventDispatcher.h"
#include "app/InputBindings.h"
#include "app/PlayerControls.h"
#include "tests/unit/app/RecordingState.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The dispatcher against a display server whose keys down the test sets:
// releases lost while the window was made again, or while it had no focus.
class KeysAfterNewWindow : public testing::Test, public PlayerControls {
  protected:
    KeysAfterNewWindow()
    {
        bindings.installDefaults();
        states.set(std::make_unique<RecordingState>(log));
        dispatcher.setControls(this);
        dispatcher.setKeysDown([this] {
            ++reads;
            return server;
        });
    }

    void toggleFullScreen() override { log.push_back("toggle full screen"); }
    void toggleSound() override { log.push_back("toggle sound"); }
    void toggleMusic() override { log.push_back("toggle music"); }

    void down(SDLKey key, SDLMod mod = KMOD_NONE) { send(SDL_KEYDOWN, key, mod); }
    void up(SDLKey key, SDLMod mod = KMOD_NONE) { send(SDL_KEYUP, key, mod); }
    void send(Uint8 type, SDLKey key, SDLMod mod)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        dispatcher.dispatch(event);
    }
    void focus(Uint8 state, Uint8 gain)
    {
        SDL_Event event{};
        event.type = SDL_ACTIVEEVENT;
        event.active.state = state;
        event.active.gain = gain;
        dispatcher.dispatch(event);
    }

    std::vector<std::string> log;
    std::optional<std::vector<int>> server = std::vector<int>{};
    int reads = 0;
    InputBindings bindings;
    StateHolder states{StateFactory(), nullptr};
    bool quitRequested = false;
    EventDispatcher dispatcher{bindings, states, quitRequested};
};

using Log = std::vector<std::string>;

// Alt+Enter made a new window and Alt was let go before it could hear of it:
// a plain Enter is then a key like any other, and the next Alt+Enter holds
// its Alt back from the state as ever.
TEST_F(KeysAfterNewWindow, AnAltReleasedMeanwhileIsForgotten)
{
    down(SDLK_LALT);
    down(SDLK_RETURN, KMOD_LALT);
    dispatcher.windowMadeAgain();
    down(SDLK_RETURN);
    up(SDLK_RETURN);
    down(SDLK_LALT);
    down(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(log, (Log{"toggle full screen", "pressed []", "released []", "toggle full screen"}));
}

// Alt still down on the server: Enter switches again, though the new
// window's layer, which started afresh, does not know that Alt is down.
TEST_F(KeysAfterNewWindow, AnAltStillDownStillSwitches)
{
    down(SDLK_RALT);
    down(SDLK_RETURN, KMOD_RALT);
    server = std::vector<int>{SDLK_RALT};
    dispatcher.windowMadeAgain();
    down(SDLK_RETURN);
    EXPECT_EQ(log, (Log{"toggle full screen", "toggle full screen"}));
}

// What the state holds is checked when the window was made again and once
// more at the first key after it, when the new window surely has the
// keyboard: a key let go in between is released at the state then.
TEST_F(KeysAfterNewWindow, HeldKeysAreCheckedNowAndAtTheNextKey)
{
    down(SDLK_RIGHT);
    down(SDLK_LEFT);
    down(SDLK_F11);
    server = std::vector<int>{SDLK_RIGHT};
    log.clear();
    dispatcher.windowMadeAgain();
    EXPECT_EQ(log, (Log{"released [P1Left]"}));

    server = std::vector<int>{SDLK_z};
    log.clear();
    down(SDLK_z);
    EXPECT_EQ(log, (Log{"released [P1Right]", "pressed [Action]"}));

    // From then on the events are believed again.
    const int readsBefore = reads;
    server = std::vector<int>{};
    log.clear();
    down(SDLK_UP);
    EXPECT_EQ(log, (Log{"pressed [P1Up]"}));
    EXPECT_EQ(reads, readsBefore);
}

// The keyboard's focus coming back also checks what is held; so does no
// other focus.
TEST_F(KeysAfterNewWindow, AFocusGainReleasesWhatIsUp)
{
    down(SDLK_DOWN);
    down(SDLK_SPACE);
    server = std::vector<int>{SDLK_SPACE};
    log.clear();
    focus(SDL_APPMOUSEFOCUS, 1);
    EXPECT_TRUE(log.empty());
    focus(SDL_APPINPUTFOCUS, 1);
    EXPECT_EQ(log, (Log{"released [P1Down]"}));
}

// A server that cannot be asked changes nothing: the events are believed.
TEST_F(KeysAfterNewWindow, WithoutAnAnswerTheEventsAreBelieved)
{
    server = std::nullopt;
    down(SDLK_RIGHT);
    down(SDLK_LALT);
    down(SDLK_RETURN, KMOD_LALT);
    dispatcher.windowMadeAgain();
    focus(SDL_APPINPUTFOCUS, 1);
    down(SDLK_RETURN);
    EXPECT_EQ(log, (Log{"pressed [P1Right]", "toggle full screen", "toggle full screen"}));
}

// A window drawn over or given the focus back may sit on a display that
// changed meanwhile: the dispatcher says so. Losing the focus does not.
TEST_F(KeysAfterNewWindow, ExposeAndFocusGainTellTheWindowWasShown)
{
    int shown = 0;
    dispatcher.setOnShown([&shown] { ++shown; });
    SDL_Event expose{};
    expose.type = SDL_VIDEOEXPOSE;
    dispatcher.dispatch(expose);
    EXPECT_EQ(shown, 1);
    focus(SDL_APPINPUTFOCUS, 0);
    focus(SDL_APPMOUSEFOCUS, 1);
    EXPECT_EQ(shown, 1);
    focus(SDL_APPINPUTFOCUS, 1);
    EXPECT_EQ(shown, 2);
}

} // namespace
