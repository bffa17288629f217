#pragma once

#include "app/CornerNotice.h"
#include "app/DesktopWindow.h"
#include "app/EventDispatcher.h"
#include "app/FirstFrameLoads.h"
#include "app/InputBindings.h"
#include "app/Joysticks.h"
#include "app/LaunchOptions.h"
#include "app/PlayerControls.h"
#include "app/SoundSwitches.h"
#include "app/StateHolder.h"
#include "app/StateOwner.h"
#include "app/SteadyTickSource.h"
#include "app/StepClock.h"
#include "app/WindowModeToggle.h"
#include "audio/AudioSingleton.h"
#include "audio/PortAudioCallback.h"
#include "audio/PortAudioDevice.h"
#include "platform/DisplayClaim.h"
#include "render/Drawer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game's one application object. The constructor does the whole
// start-up (settings, window layer, options, window, first state, joysticks,
// audio); run() is the main loop; the destructor shuts down in reverse.
// A start-up that cannot go on throws FatalError. The first state is made
// with what its first frame shows, the others come from the factory.
class OrderedJobs;
class Settings;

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
    // window at the size the start chose; all sound, or the music alone.
    void toggleFullScreen() override { windowMode->toggle(); }
    void toggleSound() override { sound.toggleSound(); }
    void toggleMusic() override { sound.toggleMusic(); }

    // For tests only.
    GameState* currentState() const { return states.current(); }
    // How many of the loads made ahead were not taken by the first frame.
    std::size_t firstFrameLeftOver() const { return leftOver; }
    const LaunchOptions& launchOptions() const { return options; }
    const SoundSwitches& soundSwitches() const { return sound; }

    // On the audio thread: clears the buffer, then the engine adds the music.
    void processAudio(const float* input, float* output, unsigned long frames) override;

  private:
    // The start's steps, in the order they run.
    bool prepareEnvironment(const std::vector<std::string>& arguments, const Settings& settings);
    void startWindowLayer();
    void startAudio(OrderedJobs& jobs);
    void listenToThePlayer();
    void playAudio(const std::string& dataMessages, OrderedJobs& audioStart);
    void stopAudio();
    // One step of the current state and of the corner line.
    void step();
    void drawFrame(float between);

    PortAudioDevice audioDevice;
    bool quitRequested = false;
    SteadyTickSource clock;
    StepClock steps{clock};
    // For the test lines: what the run drew and stepped.
    std::uint64_t stepsRun = 0;
    std::uint64_t framesDrawn = 0;
    // As the start decided them; the size is the one the window opened at.
    LaunchOptions options;
    CornerNotice cornerNotice;
    SoundSwitches sound{cornerNotice,
                        [](bool on) { AudioSingleton::instance().setMusicEnabled(on); }};
    InputBindings bindings;
    Joysticks joysticks;
    std::unique_ptr<Drawer> drawer;
    StateHolder states;
    EventDispatcher events{bindings, states, quitRequested};
    DesktopWindow desktop;
    // From the window's opening on.
    std::optional<WindowModeToggle> windowMode;
    DisplayClaim displayClaim;
    // From the start until the first frame is drawn.
    std::unique_ptr<FirstFrameLoads> firstFrame;
    std::size_t leftOver = 0;
};
