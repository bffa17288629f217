/*
 * Drives the replay file code end to end in small steps: texts are put together by hand, written
 * to a temporary folder, verified against the small shaft level, and the exit status and printed
 * line compared with what is expected. The later tests leave the command aside and work on replays
 * in memory: one is written to text and read back, another shows how steps gather into stretches.
 * The last two pin down the level hash that ties a replay to its map, and the version text a
 * replay carries.
 */
#include "game/GameVersion.h"
#include "game/LevelMap.h"
#include "game/MapHash.h"
#include "game/ReplayCommand.h"
#include "game/ReplayFiles.h"
#include "game/ReplayReader.h"
#include "game/ReplayWriter.h"
#include "tests/support/ShaftLevel.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string hashOf(const LevelMap& map)
{
    return MapHash::text(MapHash::of(map));
}

// A replay of the shaft with the given header lines after the magic one and
// the given body.
std::string replayText(const std::string& body, int steps, const std::string& level = "")
{
    return "zarnovel-replay 1\ngame 1.0.0\nlevel " +
           (level.empty() ? hashOf(shaftLevel()) : level) + "\nstep-ms 15\nsteps " +
           std::to_string(steps) + "\n" + body;
}

// The line holds all that was printed, its newline included, so a second line or a missing line
// end fails the comparison too.
struct Verified {
    int status;
    std::string line;
};

Verified verify(const std::string& path)
{
    std::ostringstream out;
    const int status = ReplayCommand::verifyFile(path, shaftLevel(), out);
    return {status, out.str()};
}
} // namespace

// What "--verify" says of good, damaged and foreign files: one line each,
// word for word, and the exit status (0 won, 1 the run is not as its header
// says, 2 the file is not a replay of this level).
TEST(ReplayFile, VerifyTellsEachFileInOneExactLine)
{
    const TemporaryFolder folder;
    // Sixteen hexadecimal digits, so the level line is well formed and only the comparison with
    // the shaft's hash can refuse it.
    const std::string otherLevel = "0123456789abcdef";
    struct Case {
        const char* what;
        std::string text;
        int status;
        std::string line; // after "<path>: ", or the whole line when won
    };
    // The lines many cases share.
    const std::string wonIn6 = "won in 6 steps (0:00.090)";
    const std::string notAReplay = "not a replay: its first line is not \"zarnovel-replay 1\"";
    const std::string notAStepLine = "not a count of steps and actions (as \"37 R J\")";
    const Case cases[] = {
        {"won", replayText("6 J\n", 6), 0, wonIn6},
        {"comments, empty lines and CR LF", replayText("# climbs\r\n\r\n2 J\r\n# more\n4 J", 6), 0,
         wonIn6},
        {"letters in any order", replayText("6 J R L\n", 6), 0, wonIn6},
        {"never wins", replayText("40 R\n", 40), 1,
         "the run does not reach the warp in its 40 steps"},
        {"header's step count after the win", replayText("6 J\n3\n", 9), 1,
         "the header says 9 steps, but the run reaches the warp in 6"},
        {"header's step count against its body", replayText("6 J\n", 7), 2,
         "the header says 7 steps, its body holds 6"},
        {"another level", replayText("6 J\n", 6, otherLevel), 2,
         "recorded on another level (map 0123456789abcdef, this game's is " + hashOf(shaftLevel()) +
             ")"},
        {"another format version", "zarnovel-replay 2\nwhatever comes\n", 2,
         "replay format 2; this game reads format 1"},
        {"not a number for the version", "zarnovel-replay one\n", 2,
         "line 1: not a format version"},
        {"not a replay", "GIF89a\x01\x02", 2, notAReplay},
        {"a comment before the magic line", "# mine\n" + replayText("6 J\n", 6), 2, notAReplay},
        {"empty", "", 2, notAReplay},
        {"cut in its header", "zarnovel-replay 1\ngame 1.0.0\n", 2,
         "the file ends inside its header"},
        {"no game line", "zarnovel-replay 1\nlevel " + hashOf(shaftLevel()) + "\n", 2,
         "line 2: expected \"game\" and the game's version"},
        {"a damaged level line", "zarnovel-replay 1\ngame 1.0.0\nlevel 12345\n", 2,
         "line 3: expected \"level\" and 16 hexadecimal digits"},
        {"another step length",
         "zarnovel-replay 1\ngame 1.0.0\nlevel " + hashOf(shaftLevel()) +
             "\nstep-ms 20\nsteps 6\n6 J\n",
         2, "steps of 20 ms; this game steps every 15 ms"},
        {"no steps to the win", replayText("", 0), 2,
         "line 5: the steps to the win must be 1 to 2400000"},
        {"a letter that is no action", replayText("2 J\n4 R X\n", 6), 2, "line 7: " + notAStepLine},
        {"an action twice", replayText("6 J J\n", 6), 2, "line 6: an action given twice"},
        {"no space between actions", replayText("6 RJ\n", 6), 2, "line 6: " + notAStepLine},
        {"a space too many", replayText("6  J\n", 6), 2, "line 6: " + notAStepLine},
        {"a count of 0", replayText("0 J\n6 J\n", 6), 2, "line 6: a count of 0 steps"},
        {"a leading zero", replayText("06 J\n", 6), 2, "line 6: " + notAStepLine},
        {"a byte 0 in a line", replayText(std::string("6 J\0\n", 5), 6), 2,
         "line 6: " + notAStepLine},
        {"more steps than any run keeps", replayText("2000000\n2000000\n", 2400000), 2,
         "line 7: more than 2400000 steps in all"},
    };
    // Gives each case a file of its own, case0.replay, case1.replay and so on.
    int index = 0;
    for (const Case& c : cases) {
        const std::string path = folder.write("case" + std::to_string(index++) + ".replay", c.text);
        const Verified v = verify(path);
        EXPECT_EQ(v.status, c.status) << c.what;
        // A win is printed without the path; the other results have it in front.
        const std::string expected = (c.status == 0 ? "" : path + ": ") + c.line + "\n";
        EXPECT_EQ(v.line, expected) << c.what;
    }
}

// Files that are no replay file at all are refused before they are read: a
// huge one (sparse, so the disk holds nothing of it), a FIFO nobody writes
// to, a folder, none.
TEST(ReplayFile, FilesThatCannotBeReplaysAreRefusedBeforeReading)
{
    const TemporaryFolder folder;
    const std::string huge = folder.path("huge.replay");
    {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the size is changed. As the file starts with a good replay, its content
        // gives no reason to refuse it.
        std::ofstream(huge) << replayText("6 J\n", 6);
    }
    // 4 GiB; the cast comes before the shift because the value does not fit a 32-bit int.
    std::filesystem::resize_file(huge, std::uintmax_t(4) << 30);
    const std::string fifo = folder.path("fifo.replay");
    // Opening a FIFO to read normally waits for a writer, so code that opened it without looking
    // at its kind first would hang here rather than fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    folder.makeFolder("folder.replay");
    struct Case {
        std::string path;
        std::string line;
    };
    const Case cases[] = {
        {huge, "not read: it is larger than 1048576 bytes"},
        {fifo, "not read: it is a FIFO, not a regular file"},
        {folder.path("folder.replay"), "not read: it is a folder, not a regular file"},
        {folder.path("none.replay"), "not read: No such file or directory"},
    };
    for (const Case& c : cases) {
        const Verified v = verify(c.path);
        EXPECT_EQ(v.status, 2) << c.path;
        EXPECT_EQ(v.line, c.path + ": " + c.line + "\n");
    }
    // An absent file is told apart from one that is there but refused, though verifying gives
    // status 2 for both.
    EXPECT_TRUE(ReplayFiles::load(folder.path("none.replay"), shaftLevel()).missing);
    EXPECT_FALSE(ReplayFiles::load(fifo, shaftLevel()).missing);
}

// The file as the game writes it, line by line; read back it is the same
// replay, every combination of actions included.
TEST(ReplayFile, WrittenTextReadsBackAsTheSameReplay)
{
    Replay replay;
    replay.gameVersion = "1.0.0";
    replay.levelHash = 0x00ff00ff12345678ull;
    // Bits 0 to 3 are the four keys and bit 4 the jump, so 0 to 31 covers each combination once.
    // Neighbours always differ, so none of them merge and 32 stretches result.
    for (int combination = 0; combination < 32; ++combination) {
        StepActions actions;
        for (std::size_t key = 0; key < 4; ++key)
            actions.keys[key] = (combination >> key) & 1;
        actions.jump = (combination >> 4) & 1;
        // Runs of 1, 2 and 3 steps in turn: ten rounds of 6 for 0 to 29, then 1 and 2, make the 63
        // steps of the header, and 63 times 15 ms is 0:00.945.
        for (int step = 0; step <= combination % 3; ++step)
            replay.add(actions);
    }
    // Has to equal the body's steps, or the reader would refuse the text further down.
    replay.stepsToWin = static_cast<std::int32_t>(replay.bodySteps());
    const std::string text = ReplayWriter::text(replay);
    // Compares up to the end of the comment lines; the 6 is the length of the text searched for.
    // Were it not found, the sum would wrap round to 5 and the comparison fail.
    EXPECT_EQ(text.substr(0, text.find("for).\n") + 6),
              "zarnovel-replay 1\n"
              "game 1.0.0\n"
              "level 00ff00ff12345678\n"
              "step-ms 15\n"
              "steps 63\n"
              "# 0:00.945 to the warp. Each line below: a count of steps and "
              "the actions\n"
              "# held in them (L left, R right, U up, D down, J jump asked "
              "for).\n");
    // Combinations 0 to 3: no action for 1 step, key 0 for 2, key 1 for 3, both for 1. The next
    // check is combination 31, everything held, for 31 % 3 + 1 = 2 steps.
    EXPECT_NE(text.find("\n1\n2 U\n3 L\n1 U L\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n2 U L R D J\n"), std::string::npos) << text;
    EXPECT_EQ(replay.stretches.size(), 32u);
    const ReplayReader::Result read = ReplayReader::read(text, replay.levelHash);
    ASSERT_TRUE(read.replay) << read.problem;
    EXPECT_EQ(*read.replay, replay);
}

TEST(ReplayFile, EqualStepsMakeOneStretch)
{
    Replay replay;
    StepActions right;
    right.keys[Player::Right] = true;
    // Right stays held, so the jump alone is what parts this step from its neighbours.
    StepActions jump = right;
    jump.jump = true;
    for (const StepActions& actions : {right, right, jump, right, right, right, StepActions{}})
        replay.add(actions);
    // Stops here on another count, since the lines below index four stretches. The third has the
    // same actions as the first but stays separate: only steps in a row are joined.
    ASSERT_EQ(replay.stretches.size(), 4u);
    EXPECT_EQ(replay.stretches[0], (Replay::Stretch{2, right}));
    EXPECT_EQ(replay.stretches[1], (Replay::Stretch{1, jump}));
    EXPECT_EQ(replay.stretches[2], (Replay::Stretch{3, right}));
    EXPECT_EQ(replay.stretches[3], (Replay::Stretch{1, StepActions{}}));
    EXPECT_EQ(replay.bodySteps(), 7);
}

// The hash is of the cells alone: the same cells give the same hash, one cell
// or the shape changed gives another.
TEST(ReplayFile, TheLevelHashTellsMapsApart)
{
    // Takes the cell whose red byte becomes 0. A 4 x 3 map has 48 bytes, so 99 lies past the end
    // and leaves it unchanged, while 5 clears byte 20, the red of the sixth cell.
    const auto map = [](std::uint32_t w, std::uint32_t h, std::size_t changed) {
        std::vector<unsigned char> rgba(std::size_t(w) * h * 4, 255);
        if (changed < rgba.size()) rgba[changed * 4] = 0;
        // Green and blue play no part.
        for (std::size_t i = 1; i < rgba.size(); i += 4)
            rgba[i] = static_cast<unsigned char>(i);
        return MapHash::of(LevelMap(rgba.data(), w, h));
    };
    EXPECT_EQ(map(4, 3, 99), map(4, 3, 99));
    EXPECT_NE(map(4, 3, 99), map(4, 3, 5));
    EXPECT_NE(map(4, 3, 5), map(4, 3, 6));
    // 4 x 3, 3 x 4 and 6 x 2 all have 12 cells with the same bytes, so only the shape can make
    // these hashes differ.
    EXPECT_NE(map(4, 3, 99), map(3, 4, 99));
    EXPECT_NE(map(4, 3, 99), map(6, 2, 99));
    EXPECT_EQ(MapHash::text(0xcbf29ce484222325ull), "cbf29ce484222325");
    // As docs/replay-format.md says to compute it (there in Python): the
    // empty map, and 4 x 3 empty cells.
    EXPECT_EQ(MapHash::text(MapHash::of(LevelMap(nullptr, 0, 0))), "a8c7f832281a39c5");
    std::vector<unsigned char> empty(4 * 3 * 4, 255);
    EXPECT_EQ(MapHash::text(MapHash::of(LevelMap(empty.data(), 4, 3))), "3345b7410dbbd786");
}

// A replay names the game's version as the package does.
TEST(ReplayFile, TheGameVersionIsThePackagesVersion)
{
    const std::string changelog = readBytes(std::string(TEST_SOURCE_DIR) + "/debian/changelog");
    // A Debian changelog has its newest entry first, with the version in parentheses, so the first
    // pair holds the current one. In "x (1.0.0)" they stand at 2 and 8, and the 5 characters from
    // 3 on are taken.
    const std::size_t open = changelog.find('('), close = changelog.find(')');
    ASSERT_NE(close, std::string::npos);
    EXPECT_EQ(GameVersion::text(), changelog.substr(open + 1, close - open - 1));
}
