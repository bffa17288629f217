/*
 * Runs the settings reader and writer against real files below a temporary home and checks both
 * the resulting values and the exact text printed. The fixture redirects the environment, a test
 * then puts a file, a folder or a variable in place, and load() constructs Settings and leaves its
 * output in printed for the assertions that follow. Where no usable file exists, the expected
 * values are fixed defaults plus the display size of the machine running the test, so no
 * resolution is assumed.
 */
#include "platform/Settings.h"
#include "platform/DisplaySize.h"
#include "platform/Environment.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points HOME and XDG_CONFIG_HOME into a temporary folder and restores both.
class SettingsTest : public testing::Test {
  protected:
    void SetUp() override
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            saved.push_back({name, environmentHas(name), environmentValue(name)});
        }
        // XDG_CONFIG_HOME wins over HOME when it is absolute, so a value from the developer's own
        // session has to go, or the tests would read and write the real settings.
        setEnvironment("HOME", home.path());
        unsetEnvironment("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        // GoogleTest calls this after a fatal assertion too, and before the members are destroyed,
        // so the variables stop naming the temporary folder while it still exists.
        for (const auto& variable : saved) {
            if (variable.set) {
                setEnvironment(variable.name, variable.value);
            } else {
                unsetEnvironment(variable.name);
            }
        }
    }

    // Holds only while XDG_CONFIG_HOME names no absolute folder; tests that set the variable spell
    // out their own path.
    std::string settingsFile() const { return home.path(".config/Vantorel/Vantorel.conf"); }
    void writeSettings(const std::string& bytes) const
    {
        // The folder exists afterwards as well, which is why a following load() prints no
        // "Created" line.
        home.write(".config/Vantorel/Vantorel.conf", bytes);
    }

    // Constructs the record with stdout captured.
    Settings load()
    {
        // Only the constructor runs under the capture. GoogleTest allows one stdout capture at a
        // time, so a test must not call load() inside a capture of its own.
        testing::internal::CaptureStdout();
        Settings settings;
        // Replaced by each load(), so a test has to check it before loading again.
        printed = testing::internal::GetCapturedStdout();
        return settings;
    }

    struct Saved {
        std::string name;
        // Tells an unset variable from an empty one: the first must be unset again on restore, the
        // second set to an empty string.
        bool set;
        std::string value;
    };
    std::vector<Saved> saved;
    TemporaryFolder home;
    std::string printed;
};

// Uses EXPECT rather than ASSERT so that one run shows every field that differs. Failures are
// reported at these lines, which is why the table tests name their case with SCOPED_TRACE.
void expectValues(const Settings& s, int width, int height, int antialias, bool fullScreen,
                  bool noSound, bool noMusic, const std::string& audioApi)
{
    EXPECT_EQ(s.width, width);
    EXPECT_EQ(s.height, height);
    EXPECT_EQ(s.antialias, antialias);
    EXPECT_EQ(s.fullScreen, fullScreen);
    EXPECT_EQ(s.noSound, noSound);
    EXPECT_EQ(s.noMusic, noMusic);
    EXPECT_EQ(s.audioApi, audioApi);
}

// A start without a usable file plays as a first start does.
void expectFirstStartValues(const Settings& s)
{
    // Asked again here rather than stored, so the comparison relies on the display keeping its
    // size during the test.
    const DisplaySize display = primaryDisplaySize();
    expectValues(s, display.width, display.height, 0, true, false, false, "ALSA");
}

TEST_F(SettingsTest, FreshAccountGetsFolderAndDefaultFile)
{
    // Not even ~/.config exists yet.
    const Settings settings = load();
    const std::string folder = home.path(".config/Vantorel");
    EXPECT_EQ(printed, "Created " + folder + " path.\n");

    const DisplaySize display = primaryDisplaySize();
    // One key per line with CR LF ends. A 1920 x 1080 display gives "w 1920", "h 1080", and then
    // the same defaults that expectValues checks below in their parsed form: a 0, f 1, ns 0, nm 0,
    // aa ALSA.
    const std::string expected = "w " + std::to_string(display.width) + "\r\nh " +
                                 std::to_string(display.height) +
                                 "\r\na 0\r\nf 1\r\nns 0\r\nnm 0\r\naa ALSA\r\n";
    EXPECT_EQ(readBytes(settingsFile()), expected);
    expectValues(settings, display.width, display.height, 0, true, false, false, "ALSA");

    // The mask keeps the nine permission bits and drops the special ones. What remains must be
    // 0700, for the new folder and for .config above it, which was missing too.
    const auto permissions = std::filesystem::status(folder).permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(home.path(".config")).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // The second start finds everything and says nothing.
    load();
    EXPECT_EQ(printed, "");
}

TEST_F(SettingsTest, ExistingFileIsNeverRewritten)
{
    // Only the width is given, so the other fields show that a missing key takes its default and
    // is not added to the file.
    writeSettings("w 800\r\n");
    const Settings settings = load();
    EXPECT_EQ(printed, "");
    EXPECT_EQ(readBytes(settingsFile()), "w 800\r\n");
    expectValues(settings, 800, primaryDisplaySize().height, 0, true, false, false, "ALSA");
}

TEST_F(SettingsTest, LinesAreReadByTheirFirstCharacters)
{
    struct Case {
        const char* name;
        std::string file;
        int width, height, antialias;
        bool fullScreen, noSound, noMusic;
        std::string audioApi;
    };
    const std::string longName(150, 'x');
    // A line counts for at most 127 characters: "aa " takes 3 of them, which leaves 124 for the
    // value. With 123 characters and the CR the line is exactly full and nothing is lost.
    const std::string cutName = std::string(124, 'x');
    // Stand for a size the file does not set, or sets with something that is no number.
    const int W = primaryDisplaySize().width;
    const int H = primaryDisplaySize().height;
    // A line starting with "a" sets the antialias level unless its second character is also "a",
    // so "ab 4" gives 4. Keys are case sensitive, numbers are read up to the first character that
    // does not fit ("800x600" gives 800), and flags change only on the values they know: "f 2"
    // leaves full screen on.
    const Case cases[] = {
        {"only w", "w 800\r\n", 800, H, 0, true, false, false, "ALSA"},
        {"all keys CR LF", "w 640\r\nh 480\r\na 4\r\nf 0\r\nns 1\r\nnm 1\r\naa JACK\r\n", 640, 480,
         4, false, true, true, "JACK"},
        {"all keys LF", "w 640\nh 480\na 4\nf 0\nns 1\nnm 1\naa JACK\n", 640, 480, 4, false, true,
         true, "JACK"},
        {"no final line end", "aa OSS", W, H, 0, true, false, false, "OSS"},
        {"aa keeps spaces", "aa  ASIO\r\n", W, H, 0, true, false, false, " ASIO"},
        {"aa without value", "aa\r\n", W, H, 0, true, false, false, ""},
        {"second char not a", "ab 4\r\n", W, H, 4, true, false, false, "ALSA"},
        {"ns 2 leaves sound on", "ns 2\r\n", W, H, 0, true, false, false, "ALSA"},
        {"nx is ignored", "nx 1\r\nn\r\n", W, H, 0, true, false, false, "ALSA"},
        {"f 2 keeps full screen", "f 2\r\nf x\r\n", W, H, 0, true, false, false, "ALSA"},
        {"bad numbers", "w abc\r\nh\r\na\r\nw\r\n", W, H, 0, true, false, false, "ALSA"},
        {"number with tail", "w 800x600\r\nh -20\r\n", 800, -20, 0, true, false, false, "ALSA"},
        {"other keys and empty lines", "\r\n\r\nx 5\r\nW 9\r\n# w 1\r\n", W, H, 0, true, false,
         false, "ALSA"},
        {"later line wins", "w 1\r\nw 2\r\n", 2, H, 0, true, false, false, "ALSA"},
        // The rest of an overlong line is dropped, not read as a line of its own.
        {"long line", "aa " + cutName + "w 5 and more\r\nh 9\r\n", W, 9, 0, true, false, false,
         cutName},
        {"127 characters with CR are whole", "aa " + std::string(123, 'y') + "\r\n", W, H, 0, true,
         false, false, std::string(123, 'y')},
        {"long value", "aa " + longName + "\r\n", W, H, 0, true, false, false, cutName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the file of the case before, and load() builds a new record, so no value
        // carries over between cases.
        writeSettings(c.file);
        const Settings s = load();
        expectValues(s, c.width, c.height, c.antialias, c.fullScreen, c.noSound, c.noMusic,
                     c.audioApi);
        // Lines that are ignored or malformed are passed over in silence.
        EXPECT_EQ(printed, "");
    }
}

TEST_F(SettingsTest, ConfigHomeVariableWinsWhenAbsolute)
{
    setEnvironment("XDG_CONFIG_HOME", home.path("xdg"));
    EXPECT_EQ(settingsDirectory(), home.path("xdg/Vantorel"));
    // A relative path and an empty value are both treated as if the variable were not set, so the
    // folder below HOME is used.
    setEnvironment("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(settingsDirectory(), home.path(".config/Vantorel"));
    setEnvironment("XDG_CONFIG_HOME", "");
    EXPECT_EQ(settingsDirectory(), home.path(".config/Vantorel"));
    EXPECT_EQ(settingsFilePath(), home.path(".config/Vantorel/Vantorel.conf"));
}

TEST_F(SettingsTest, NoApplicationDataFolderUsesRelativeFallback)
{
    // SetUp has already removed XDG_CONFIG_HOME, so now neither variable offers a base folder.
    unsetEnvironment("HOME");
    const auto previous = std::filesystem::current_path();
    // The fallback path is relative, so the working folder moves into the temporary one, where a
    // stray .Vantorel would be noticed below. It moves back before the checks so that later tests
    // start where this one did.
    std::filesystem::current_path(home.path());
    const Settings settings = load();
    std::filesystem::current_path(previous);
    // The first line comes from the search for a folder, the second from the write, which fails
    // because .Vantorel does not exist and is not made.
    EXPECT_EQ(printed, "Error: Could not find Application Data directory.\n"
                       "Could not create .Vantorel/Vantorel.conf\n");
    EXPECT_FALSE(std::filesystem::exists(home.path(".Vantorel")));
    expectFirstStartValues(settings);
}

TEST_F(SettingsTest, FolderThatCannotBeMade)
{
    struct Case {
        const char* name;
        std::string configHome;
        std::string printedBeforeWrite; // by settingsDirectory
    };
    // A regular file used as a parent folder makes the lookup fail with "not a directory" instead
    // of "not found", which is the branch that prints.
    home.write("plainfile", "x");
    const Case cases[] = {
        // Not found, and creating it fails: nothing is said about the folder.
        {"inside /proc", "/proc/zarnovel-none", ""},
        // Another failure than "not found".
        {"under a file", home.path("plainfile"),
         "Could not create " + home.path("plainfile/Vantorel") + " path.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setEnvironment("XDG_CONFIG_HOME", c.configHome);
        const Settings settings = load();
        // The folder message, if there is one, comes first and the failed write follows. For the
        // /proc case the whole output is "Could not create
        // /proc/zarnovel-none/Vantorel/Vantorel.conf".
        EXPECT_EQ(printed, c.printedBeforeWrite + "Could not create " + c.configHome +
                               "/Vantorel/Vantorel.conf\n");
        expectFirstStartValues(settings);
    }
}

TEST_F(SettingsTest, NameTakenByAFileIsLeftAlone)
{
    // The name exists, so nothing is said about creating the folder; only the file below it fails
    // to open. Comparing the content afterwards shows that the obstacle was not overwritten.
    home.write("xdg/Vantorel", "not a folder");
    setEnvironment("XDG_CONFIG_HOME", home.path("xdg"));
    const Settings settings = load();
    EXPECT_EQ(printed, "Could not create " + home.path("xdg/Vantorel/Vantorel.conf") + "\n");
    EXPECT_EQ(readBytes(home.path("xdg/Vantorel")), "not a folder");
    expectFirstStartValues(settings);
}

TEST_F(SettingsTest, WriteDefaultSettingsReplacesTheFile)
{
    // Comparing the whole file below catches any old line that survives.
    writeSettings("w 1\r\nh 2\r\nsomething else entirely\r\n");
    // Captured by hand because load() would leave a file with content as it is; only the direct
    // call replaces one.
    testing::internal::CaptureStdout();
    writeDefaultSettings();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const DisplaySize display = primaryDisplaySize();
    EXPECT_EQ(readBytes(settingsFile()), "w " + std::to_string(display.width) + "\r\nh " +
                                             std::to_string(display.height) +
                                             "\r\na 0\r\nf 1\r\nns 0\r\nnm 0\r\naa ALSA\r\n");
}

} // namespace

namespace {
// A settings file that is a FIFO, a device or a folder, or far too large, is
// refused with one line and never written over: the start goes on with the
// values of an unread record. Opening a FIFO must not block.
TEST_F(SettingsTest, OnlyARegularFileOfBoundedSizeIsRead)
{
    // mkfifo and symlink do not create parent folders. Having the folder in place also keeps a
    // "Created" line out of the expected output.
    std::filesystem::create_directories(home.path(".config/Vantorel"));
    struct Case {
        const char* name;
        // Returns void because the ASSERT macros leave the enclosing function with a plain return;
        // a failure inside ends only the lambda, not the test.
        std::function<void()> make;
        std::string reason;
    };
    const std::string file = settingsFile();
    // The huge file has 7 bytes of "w 800" line plus 1048576 line ends, 7 more than the limit. Its
    // valid first line would show up as width 800 if any part of it were used.
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "it is a FIFO, not a regular file"},
        {"device", [&] { ASSERT_EQ(::symlink("/dev/zero", file.c_str()), 0); },
         "it is a device, not a regular file"},
        {"folder", [&] { std::filesystem::create_directory(file); },
         "it is a folder, not a regular file"},
        {"huge", [&] { writeSettings("w 800\r\n" + std::string(1 << 20, '\n')); },
         "it is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case made, whatever its kind. A symbolic link is removed
        // itself and not followed, so the device stays untouched.
        std::filesystem::remove_all(file);
        c.make();
        const Settings settings = load();
        EXPECT_EQ(printed, "Settings: Not reading " + file + ": " + c.reason + "\n");
        expectFirstStartValues(settings);
    }
}
} // namespace

namespace {
// What a full disk leaves of a first start, an empty file, counts as missing:
// the default file is written and read, so the start is a first start.
TEST_F(SettingsTest, AnEmptyFileIsWrittenAsAFirstStartWritesIt)
{
    writeSettings("");
    const Settings settings = load();
    // The folder is already there and the write succeeds, so neither step has anything to report.
    EXPECT_EQ(printed, "");
    const DisplaySize display = primaryDisplaySize();
    EXPECT_EQ(readBytes(settingsFile()), "w " + std::to_string(display.width) + "\r\nh " +
                                             std::to_string(display.height) +
                                             "\r\na 0\r\nf 1\r\nns 0\r\nnm 0\r\naa ALSA\r\n");
    expectFirstStartValues(settings);
}

// A write that fails part way leaves no file at all, neither the settings
// file nor the one it was written into, and says so in one line; the start
// goes on as a first start.
TEST_F(SettingsTest, AFailedWriteLeavesNoFile)
{
    const std::string folder = home.path(".config/Vantorel");
    // Made beforehand so that the failed write is the only thing reported.
    std::filesystem::create_directories(folder);
    // The file the bytes go to first cannot be opened for writing.
    const std::string fresh = settingsFile() + ".new" + std::to_string(::getpid());
    // A folder cannot be opened for writing even by root, whereas permission bits would not stop a
    // test run as root.
    std::filesystem::create_directory(fresh);
    const Settings settings = load();
    EXPECT_EQ(printed, "Could not create " + settingsFile() + "\n");
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    // The test's own obstacle has to go first; after that an empty folder proves that the writer
    // left nothing behind under any name.
    std::filesystem::remove(fresh);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    expectFirstStartValues(settings);
}
} // namespace
