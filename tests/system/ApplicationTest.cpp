// The Application's start-up, state switching and shut-down against the real
// window layer on the test display. Each test runs in its own process, with
// its own temporary home for the settings file.

#include "app/Application.h"
#include "app/CommandLineOptions.h"
#include "app/FatalError.h"
#include "app/GameState.h"
#include "app/StateOwner.h"
#include "audio/AudioSingleton.h"
#include "game/GameStateRegistry.h"
#include "game/TitleScreen.h"
#include "platform/DisplaySize.h"
#include "platform/Environment.h"
#include "tests/support/FirstFrameOnly.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

class ApplicationTest : public testing::Test {
  protected:
    void SetUp() override
    {
        setEnvironment("HOME", home.path());
        unsetEnvironment("XDG_CONFIG_HOME");
    }

    // Constructs the Application with stdout captured into `printed`.
    std::unique_ptr<Application> start(std::vector<std::string> arguments)
    {
        testing::internal::CaptureStdout();
        std::unique_ptr<Application> application;
        try {
            application = std::make_unique<Application>(arguments, GameStateRegistry::factory(),
                                                        GameStateRegistry::firstState);
        } catch (...) {
            printed = testing::internal::GetCapturedStdout();
            throw;
        }
        printed = testing::internal::GetCapturedStdout();
        return application;
    }

    static void quitAndRun(Application& application)
    {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 0);
        application.run(); // returns at the first check, after the drain
    }

    TemporaryFolder home;
    std::string printed;
};

TEST_F(ApplicationTest, CommandLineWindowTitleCursorAndFirstState)
{
    auto application = start({"-win", "-w", "640", "-h", "360", "-ns"});
    EXPECT_EQ(printed.find("Using default"), std::string::npos) << printed;
    const SDL_Surface* screen = SDL_GetVideoSurface();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 640);
    EXPECT_EQ(screen->h, 360);
    EXPECT_EQ(screen->flags & SDL_FULLSCREEN, 0u);
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Zarnovel Episode");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    ASSERT_NE(application->currentState(), nullptr);
    EXPECT_EQ(application->currentState()->name(), "TitleScreen");
    EXPECT_TRUE(application->launchOptions().noSound);
    EXPECT_FALSE(application->launchOptions().noMusic);

    quitAndRun(*application);
    application.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u); // the window layer is shut down
}

TEST_F(ApplicationTest, SoundOffStillReadsTheSoundDataDuringTheStart)
{
    // No pitch files stand beside the test program: the engine says so while
    // the game starts, not at the first chord some frames later.
    auto application = start({"-win", "-w", "640", "-h", "360", "-ns"});
    EXPECT_NE(printed.find("PitchReader: No pitch file with a pitch in "), std::string::npos)
        << printed;
    quitAndRun(*application);
}

TEST_F(ApplicationTest, TheFirstFrameTakesEverythingMadeAheadForIt)
{
    // The glyph images and the title screen's images and font are made
    // while the window opens; one the first frame does not take would have
    // been made for nothing.
    std::vector<std::string> arguments{"-win", "-w", "640", "-h", "360", "-ns"};
    testing::internal::CaptureStdout();
    {
        Application application(arguments, GameStateRegistry::factory(),
                                FirstFrameOnly::firstState());
        application.run();
        EXPECT_EQ(application.firstFrameLeftOver(), 0u);
    }
    printed = testing::internal::GetCapturedStdout();
    // No font stands beside the test program: told once, in the first frame.
    const std::string missing = "OpenGLFont: Could not find font: ";
    EXPECT_NE(printed.find(missing), std::string::npos) << printed;
    EXPECT_EQ(printed.find(missing), printed.rfind(missing)) << printed;
    EXPECT_LT(printed.find("PitchReader: No pitch file"), printed.find(missing)) << printed;
}

TEST_F(ApplicationTest, MissingSizeComesFromTheDisplayWithItsMessages)
{
    const DisplaySize display = primaryDisplaySize();
    auto application = start({"-win", "-ns", "-nm", "-a"});
    EXPECT_NE(printed.find("Using default width = " + std::to_string(display.width) +
                           "\nUsing default height = " + std::to_string(display.height) +
                           "\nUsing 2x antialiasing.\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(SDL_GetVideoSurface()->w, display.width);
    EXPECT_EQ(SDL_GetVideoSurface()->h, display.height);
    EXPECT_TRUE(application->launchOptions().noMusic);
    quitAndRun(*application);
}

TEST_F(ApplicationTest, EmptyCommandLineTakesTheSettingsFile)
{
    home.write(".config/Vantorel/Vantorel.conf",
               "w 800\r\nh 450\r\na 0\r\nf 0\r\nns 1\r\nnm 1\r\n");
    auto application = start({});
    EXPECT_EQ(printed.find("Using default"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Created"), std::string::npos) << printed;
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    EXPECT_EQ(SDL_GetVideoSurface()->h, 450);
    EXPECT_TRUE(application->launchOptions().noSound);
    EXPECT_TRUE(application->launchOptions().noMusic);
    quitAndRun(*application);
}

TEST_F(ApplicationTest, HelpEndsTheStartAfterTheSettingsWereMade)
{
    try {
        start({"-w", "800", "--help"});
        FAIL() << "no FatalError";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message, "\n");
    }
    EXPECT_EQ(printed, "Created " + home.path(".config/Vantorel") + " path.\n" +
                           CommandLineOptions::helpText());
    EXPECT_TRUE(std::filesystem::exists(home.path(".config/Vantorel/Vantorel.conf")));
}

TEST_F(ApplicationTest, StatesSwitchByExactName)
{
    auto application = start({"-win", "-w", "640", "-h", "360", "-ns"});
    GameState* title = application->currentState();
    for (const char* name : {"gameplay", "Title", "", "Epilogue "}) {
        application->setState(name);
        EXPECT_EQ(application->currentState(), title) << name;
    }
    application->setState("Epilogue");
    ASSERT_NE(application->currentState(), nullptr);
    EXPECT_EQ(application->currentState()->name(), "Epilogue");
    application->setState("TitleScreen");
    EXPECT_EQ(application->currentState()->name(), "TitleScreen");
    quitAndRun(*application);
}

// M and N pressed in the real window layer's queue: the stream gives silence
// while the engine renders on underneath (the sequencer keeps time), and the
// music alone stops starting notes, as -nm does.
TEST_F(ApplicationTest, MuteKeysSilenceTheStreamWhileTheSequencerKeepsTime)
{
    auto application = start({"-win", "-w", "640", "-h", "360", "-ns"});
    const auto press = [](SDLKey key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
        event.type = SDL_KEYUP;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    };
    AudioSingleton& engine = AudioSingleton::instance();
    engine.playBom();
    std::vector<float> buffer(2 * 4096);
    const auto loudest = [&] {
        application->processAudio(nullptr, buffer.data(), 4096);
        float most = 0.0f;
        for (float sample : buffer)
            most = std::max(most, std::fabs(sample));
        return most;
    };
    EXPECT_GT(loudest(), 0.01f);

    press(SDLK_m);
    quitAndRun(*application);
    EXPECT_TRUE(application->soundSwitches().muted());
    EXPECT_EQ(application->soundSwitches().notice().text(), "Sound off");
    EXPECT_EQ(application->currentState()->name(), "TitleScreen");
    EXPECT_EQ(static_cast<TitleScreen*>(application->currentState())->page(), 0)
        << "M turned a page";
    const float before = engine.sequencer().position();
    EXPECT_EQ(loudest(), 0.0f);
    EXPECT_NE(engine.sequencer().position(), before) << "the sequencer stopped while muted";

    press(SDLK_m);
    press(SDLK_n);
    quitAndRun(*application);
    EXPECT_FALSE(application->soundSwitches().muted());
    EXPECT_TRUE(application->soundSwitches().musicMuted());
    EXPECT_EQ(application->soundSwitches().notice().text(), "Music off");
    EXPECT_GT(loudest(), 0.01f); // the chord is no pattern note: it sounds on
}

} // namespace
