#pragma once

#include "app/CornerNotice.h"
#include "app/EventDispatcher.h"
#include "app/FirstFrameLoads.h"
#include "app/InputBindings.h"
#include "app/PlayerControls.h"
#include "app/StateHolder.h"
#include "app/StateOwner.h"
#include "app/SteadyTickSource.h"
#include "app/StepClock.h"
#include "audio/PortAudioCallback.h"
#include "audio/PortAudioDevice.h"
#include "platform/DisplayClaim.h"
#include "platform/DisplayModeWatch.h"
#include "platform/DisplaySize.h"
#include "platform/WindowPlace.h"
#include "platform/WindowWatch.h"
#include "render/Drawer.h"

#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game's one application object. The constructor does the whole
// start-up (settings, window layer, options, window, first state, joysticks,
// audio); run() is the main loop; the destructor shuts down in reverse.
// A start-up that cannot go on throws FatalError. The first state is made
// with what its first frame shows, the others come from the factory.
class OrderedJobs;

class Application : public PortAudioCallback, public StateOwner, public PlayerControls {
  public:
    // The first state takes what it shows from the loads in its first frame.
    using FirstState = std::function<std::unique_ptr<GameState>(StateOwner*, FirstFrameLoads&)>;

    // argv[1] .. argv[argc - 1]; an empty list means "use the settings file".
    Application(std::vector<std::string>& arguments, StateFactory stateFactory,
                const FirstState& firstState);
    ~Application() override;

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void run();

    // For the game states.
    void quit() override { quitRequested = true; }
    void setState(const std::string& name) override { states.switchTo(name); }

    // For the player: full screen at the display's size as it is now, or the
    // window at the size the start chose.
    void toggleFullScreen() override;
    void toggleSound() override;
    void toggleMusic() override;

    // For tests only.
    GameState* currentState() const { return states.current(); }
    // How many of the loads made ahead were not taken by the first frame.
    std::size_t firstFrameLeftOver() const { return leftOver; }
    bool musicOff() const { return noMusic; }
    bool soundOff() const { return noSound; }
    bool inFullScreen() const { return fullScreen; }
    bool soundMuted() const { return muted.load(); }
    bool musicMuted() const { return musicSilenced; }
    const CornerNotice& notice() const { return cornerNotice; }
    int windowWidth() const { return width; }
    int windowHeight() const { return height; }

    // On the audio thread: clears the buffer, then the engine adds the music.
    void processAudio(const float* input, float* output, unsigned long frames) override;

  private:
    void startAudio(OrderedJobs& jobs);
    void stopAudio();
    void openJoysticks();
    // One step of the current state and of the corner line.
    void step();
    void drawFrame(float between);
    // To full screen (wanted) or to the window.
    void switchScreen(bool wanted);
    // Full screen goes on at the display's new size; a window keeps its size
    // and stays on the screen.
    void followDisplay();

    PortAudioDevice audioDevice;
    bool quitRequested = false;
    SteadyTickSource clock;
    StepClock steps{clock};
    // For the test lines: what the run drew and stepped.
    std::uint64_t stepsRun = 0;
    std::uint64_t framesDrawn = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = true;
    // The window's size when not in full screen, and the display's when it
    // was last looked at.
    int windowedWidth = 0;
    int windowedHeight = 0;
    DisplaySize displaySize{0, 0};
    // The display's size when the window layer's video part last started,
    // which is when the layer reads it.
    DisplaySize layerDisplaySize{0, 0};
    bool noSound = false;
    bool noMusic = false;
    // M and N: the stream plays silence but the engine renders on, so the
    // sequencer keeps time; the music starts no notes while silenced.
    std::atomic<bool> muted{false};
    bool musicSilenced = false;
    CornerNotice cornerNotice;
    std::string audioApi; // host API name for the audio device; empty = its default
    InputBindings bindings;
    std::vector<SDL_Joystick*> joysticks;
    std::unique_ptr<Drawer> drawer;
    StateHolder states;
    EventDispatcher events{bindings, states, quitRequested};
    WindowWatch windowWatch;
    DisplayModeWatch displayModeWatch;
    // Where the window was before full screen, to put it back there.
    WindowPlace windowPlace;
    DisplayClaim displayClaim;
    // From the start until the first frame is drawn.
    std::unique_ptr<FirstFrameLoads> firstFrame;
    std::size_t leftOver = 0;
};
