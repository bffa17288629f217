/*
 * Checks how an argument list or stored settings turn into launch options, and how the leading
 * number of a text is read. Each case passes a callable as the display query and a string stream
 * for the output, so sizes, printed lines and the number of queries can be compared without a real
 * display. The quick answer about windowed mode is checked against the full parse, so the two
 * cannot drift apart.
 */
#include "app/CommandLineOptions.h"
#include "app/FatalError.h"
#include "platform/DecimalReader.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const DisplaySize display{1920, 1080};
const std::string defaultWidth = "Using default width = 1920\n";
const std::string defaultHeight = "Using default height = 1080\n";
const std::string bothDefaults = defaultWidth + defaultHeight;
const std::string twoTimes = "Using 2x antialiasing.\n";

// The rows fill this by position, so a field added or moved here shifts the meaning of every row
// below.
struct OptionCase {
    std::vector<std::string> arguments;
    int width, height;
    bool fullScreen;
    int antialias;
    bool noSound, noMusic;
    std::string audioApi;
    std::string printed;
};

// GoogleTest finds this operator by argument-dependent lookup and uses it to describe a failing
// row; without it the row would be shown as raw bytes. The brackets make blanks visible, as in the
// trailing one of [Direct Sound ].
std::ostream& operator<<(std::ostream& out, const OptionCase& c)
{
    out << "arguments:";
    for (const auto& a : c.arguments)
        out << " [" << a << "]";
    return out;
}

class CommandLineOptionsCases : public testing::TestWithParam<OptionCase> {};

// The rows fix how values are taken: 800x600 counts as 800, of two widths the later wins, and 0 or
// abc falls back to the display's 1920 with a message. In -w -w 800 the second -w is the first
// one's value, so 800 never becomes the width. An antialiasing value below 2 or unreadable becomes
// 2 with a message, while 3 passes silently.
TEST_P(CommandLineOptionsCases, DecideTheLaunchOptions)
{
    const OptionCase& c = GetParam();
    std::ostringstream out;
    const LaunchOptions o = CommandLineOptions::fromArguments(
        c.arguments, [] { return display; }, out);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    EXPECT_EQ(o.fullScreen, c.fullScreen);
    EXPECT_EQ(o.antialias, c.antialias);
    EXPECT_EQ(o.noSound, c.noSound);
    EXPECT_EQ(o.noMusic, c.noMusic);
    EXPECT_EQ(o.audioApi, c.audioApi);
    // Compared whole, so a message too many fails as well as one missing.
    EXPECT_EQ(out.str(), c.printed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Passes, CommandLineOptionsCases, testing::Values(
    OptionCase{{"-ns"}, 1920, 1080, true, 0, true, false, "", bothDefaults},
    OptionCase{{"--nosound"}, 1920, 1080, true, 0, true, false, "", bothDefaults},
    OptionCase{{"-nm"}, 1920, 1080, true, 0, false, true, "", bothDefaults},
    OptionCase{{"--nomusic"}, 1920, 1080, true, 0, false, true, "", bothDefaults},
    OptionCase{{"-win"}, 1920, 1080, false, 0, false, false, "", bothDefaults},
    OptionCase{{"--windowed"}, 1920, 1080, false, 0, false, false, "", bothDefaults},
    OptionCase{{"-w", "800"}, 800, 1080, true, 0, false, false, "", defaultHeight},
    OptionCase{{"-h", "600"}, 1920, 600, true, 0, false, false, "", defaultWidth},
    OptionCase{{"--width", "800x600", "--height", "600"}, 800, 600, true, 0, false, false, "", ""},
    OptionCase{{"-w", " +640", "-h", "-480"}, 640, -480, true, 0, false, false, "", ""},
    OptionCase{{"-w", "800", "-w", "1024", "-h", "1"}, 1024, 1, true, 0, false, false, "", ""},
    OptionCase{{"-w", "abc", "-h", "600"}, 1920, 600, true, 0, false, false, "", defaultWidth},
    OptionCase{{"-w", "0", "-h", "600"}, 1920, 600, true, 0, false, false, "", defaultWidth},
    OptionCase{{"-h", "600", "-w"}, 1920, 600, true, 0, false, false, "", defaultWidth},
    // The value of one option is still an option name in another's pass.
    OptionCase{{"-w", "-h", "600"}, 1920, 600, true, 0, false, false, "", defaultWidth},
    OptionCase{{"-w", "-w", "800"}, 1920, 1080, true, 0, false, false, "", bothDefaults},
    OptionCase{{"-aa", "-win"}, 1920, 1080, false, 0, false, false, "-win", bothDefaults},
    OptionCase{{"-aa", "ALSA", "--audio-api", "JACK"}, 1920, 1080, true, 0, false, false, "JACK", bothDefaults},
    OptionCase{{"-aa", "Direct Sound "}, 1920, 1080, true, 0, false, false, "Direct Sound ", bothDefaults},
    OptionCase{{"-aa"}, 1920, 1080, true, 0, false, false, "", bothDefaults},
    OptionCase{{"-a"}, 1920, 1080, true, 2, false, false, "", bothDefaults + twoTimes},
    OptionCase{{"-a", "0"}, 1920, 1080, true, 2, false, false, "", bothDefaults + twoTimes},
    OptionCase{{"--antialias", "1"}, 1920, 1080, true, 2, false, false, "", bothDefaults + twoTimes},
    OptionCase{{"-a", "-4"}, 1920, 1080, true, 2, false, false, "", bothDefaults + twoTimes},
    OptionCase{{"-a", "many"}, 1920, 1080, true, 2, false, false, "", bothDefaults + twoTimes},
    OptionCase{{"-a", "3"}, 1920, 1080, true, 3, false, false, "", bothDefaults},
    OptionCase{{"-a", "16", "-a"}, 1920, 1080, true, 16, false, false, "", bothDefaults},
    OptionCase{{"-help", "--HELP", "win", "stray"}, 1920, 1080, true, 0, false, false, "", bothDefaults},
    OptionCase{{"-w", "1280", "-h", "720", "-a", "4", "-win", "-ns", "-nm", "-aa", "OSS"},
               1280, 720, false, 4, true, true, "OSS", ""}));
// clang-format on

TEST(CommandLineOptions, AsksTheDisplayOnlyWhenASizeIsMissing)
{
    int queries = 0;
    auto counting = [&] {
        ++queries;
        return display;
    };
    std::ostringstream out;
    CommandLineOptions::fromArguments({"-w", "800", "-h", "600"}, counting, out);
    EXPECT_EQ(queries, 0);
    // The count runs on from 0, so 1 here means that two missing sizes cost a single query.
    CommandLineOptions::fromArguments({"-ns"}, counting, out);
    EXPECT_EQ(queries, 1);
}

TEST(CommandLineOptions, HelpIsLookedForFirstAndEndsTheStart)
{
    // In the second list --help stands where -a takes its value and must still be found. Parsed as
    // ordinary options, that list would also print the default height and the 2x antialiasing
    // line, which the comparison of the output rules out.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"},
          std::vector<std::string>{"-w", "5", "-a", "--help"}}) {
        std::ostringstream out;
        try {
            CommandLineOptions::fromArguments(
                arguments, [] { return display; }, out);
            ADD_FAILURE() << "no FatalError";
        } catch (const FatalError& error) {
            // The exception carries just a line end, since the help itself has gone to the stream.
            EXPECT_EQ(error.message, "\n");
        }
        // Nothing but the help: no default-size or antialiasing lines.
        EXPECT_EQ(out.str(), CommandLineOptions::helpText());
    }
    const std::string help = CommandLineOptions::helpText();
    EXPECT_EQ(help.substr(0, 19), "\nZarnovel Episode\n\n");
    // The fifteen lines of the options, as they always were, then the keys.
    const std::string options = "--help:\t\t\t\tDisplay this help.\n";
    const std::size_t end = help.find(options) + options.size();
    // Counted from the start of the text, so the three line ends of the title are among the 15.
    EXPECT_EQ(std::count(help.begin(), help.begin() + long(end), '\n'), 15);
    EXPECT_EQ(help.substr(end, 7), "\nKeys:\n");
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 28);
}

TEST(CommandLineOptions, SettingsAreTakenAsTheyAreButForUnusableSizes)
{
    struct Case {
        int width, height, antialias, expectedWidth, expectedHeight, expectedAntialias;
        std::string printed;
    };
    const std::string both = "Using default width = 1600\nUsing default height = 900\n";
    // A size from 1 to 65535 is kept and the others are replaced by the display's, each side on
    // its own: 0 x 600 becomes 1600 x 600 with one message, -640 x 70000 becomes 1600 x 900 with
    // both. An antialias of -3 becomes 0, and 1 stays 1 here, though on the command line it turns
    // into 2.
    for (const Case& c :
         {Case{800, 600, 6, 800, 600, 6, ""}, Case{0, 0, 0, 1600, 900, 0, both},
          Case{1, 2, -3, 1, 2, 0, ""}, Case{7, 9, 1, 7, 9, 1, ""},
          Case{0, 600, 6, 1600, 600, 6, "Using default width = 1600\n"},
          Case{800, 0, 6, 800, 900, 6, "Using default height = 900\n"},
          Case{-640, 70000, 6, 1600, 900, 6, both}, Case{65535, 65535, 6, 65535, 65535, 6, ""}}) {
        Settings settings{Settings::Unread{}};
        settings.width = c.width;
        settings.height = c.height;
        settings.antialias = c.antialias;
        // These four differ from what an argument list without such options gives (full screen,
        // sound and music on, no audio API name), so a value that was not carried over would show.
        settings.fullScreen = false;
        settings.noSound = true;
        settings.noMusic = true;
        settings.audioApi = "JACK";
        std::ostringstream out;
        int asked = 0;
        const LaunchOptions o = CommandLineOptions::fromSettings(
            settings,
            [&] {
                ++asked;
                return DisplaySize{1600, 900};
            },
            out);
        EXPECT_EQ(o.width, c.expectedWidth);
        EXPECT_EQ(o.height, c.expectedHeight);
        EXPECT_EQ(o.antialias, c.expectedAntialias);
        EXPECT_EQ(out.str(), c.printed) << c.width << "x" << c.height;
        EXPECT_LE(asked, 1);
        EXPECT_FALSE(o.fullScreen);
        EXPECT_TRUE(o.noSound);
        EXPECT_TRUE(o.noMusic);
        EXPECT_EQ(o.audioApi, "JACK");
    }
}

TEST(DecimalReader, ReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        bool found;
        int value;
    };
    // Leading blanks and one sign are accepted and reading stops at the first character that is no
    // digit, but a blank after the sign leaves no number at all. A value too large for int counts
    // as found and is held at the nearest limit.
    const Case cases[] = {
        {"800", true, 800},
        {"800x600", true, 800},
        {"  \t42", true, 42},
        {"+7", true, 7},
        {"-15", true, -15},
        {"abc", false, 99},
        {"", false, 99},
        {"-", false, 99},
        {"+ 5", false, 99},
        {"x800", false, 99},
        {"99999999999", true, 2147483647},
        {"-99999999999", true, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        // No successful read in the table gives 99, so the rows expecting it show that a failed
        // read leaves the caller's number alone.
        int value = 99;
        EXPECT_EQ(readDecimal(c.text, value), c.found) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

} // namespace

// Known before the options are read, for what must be set before other
// threads run: the same answer as the options give.
TEST(CommandLineOptions, WindowedIsKnownFromTheArgumentsOrTheSettingsAlone)
{
    Settings windowSettings{Settings::Unread{}};
    windowSettings.fullScreen = false;
    Settings screenSettings{Settings::Unread{}};
    screenSettings.fullScreen = true;
    const struct {
        std::vector<std::string> arguments;
        const Settings* settings;
        bool windowed;
    } cases[] = {
        {{}, &windowSettings, true},       {{}, &screenSettings, false},
        {{"-win"}, &screenSettings, true}, {{"-w", "800", "--windowed"}, &screenSettings, true},
        {{"-ns"}, &windowSettings, false}, // any argument: the settings do not count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandLineOptions::windowed(c.arguments, *c.settings), c.windowed);
        // Without arguments the settings decide, so the argument parser has no answer to compare
        // with.
        if (c.arguments.empty()) continue;
        std::ostringstream out;
        const LaunchOptions o = CommandLineOptions::fromArguments(
            c.arguments,
            [] {
                return DisplaySize{1920, 1080};
            },
            out);
        EXPECT_EQ(!o.fullScreen, c.windowed);
    }
}
