/*
 * Checks how pitch files become a table of eight floats. readPitchFile is fed single files
 * directly, while loadPitches is given a folder, draws one usable file through the shared
 * RandomSource and reads it. Tables normally start zeroed, so an expected 0 means that no pitch
 * reached that entry. Because the random source is one process-wide instance, tests that depend on
 * the pick set its counter first. loadPitches prints to stdout, so calls to it are wrapped in a
 * capture, and two tests check the printed text.
 */
#include "audio/PitchReader.h"
#include "audio/RandomSource.h"
#include "platform/FilePath.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using Table = std::array<float, 8>;

namespace {

// The temporary folder lives until the return, so the file is still there while it is read.
Table readFile(const std::string& text)
{
    TemporaryFolder folder;
    const std::string path = folder.write("notes.txt", text);
    Table table{};
    pitch_reader::readPitchFile(FilePath(path), table.data());
    return table;
}

// Drops what loadPitches prints; tests that check the messages call it directly. GoogleTest allows
// one stdout capture at a time, so don't call this while another is open.
Table loadFolder(const TemporaryFolder& folder)
{
    Table table{};
    testing::internal::CaptureStdout();
    pitch_reader::loadPitches(FilePath(folder.path()), table.data());
    testing::internal::GetCapturedStdout();
    return table;
}

} // namespace

TEST(PitchReader, LinesFillTheTableWithHalfTheirNumbers)
{
    struct Case {
        const char* name;
        std::string text;
        Table expected;
    };
    // Each number is halved, and the values are exact in float, so plain equality works. A final
    // line end gives one more entry, which repeats the last value: "440\n" yields 220 twice, while
    // seven lines without it leave entry 7 at 0. A line without a number repeats the value before
    // it, or 0 on the first line. Reading must stop after eight entries, because the table has no
    // room for a ninth.
    const Case cases[] = {
        {"seven lines, final line end",
         "100\n200\n300\n400\n500\n600\n700\n",
         {50, 100, 150, 200, 250, 300, 350, 350}},
        {"seven lines, no final line end",
         "100\n200\n300\n400\n500\n600\n700",
         {50, 100, 150, 200, 250, 300, 350, 0}},
        {"twelve lines", "2\n4\n6\n8\n10\n12\n14\n16\n18\n20\n22\n24\n", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"440", "440\n", {220, 220, 0, 0, 0, 0, 0, 0}},
        {"blanks and trailing text", "  880.5 Hz\n\t110x\n", {440.25f, 55, 55, 0, 0, 0, 0, 0}},
        {"line without a number repeats", "100\nnone\n300\n", {50, 50, 150, 150, 0, 0, 0, 0}},
        {"first line without a number", "abc\n200\n", {0, 100, 100, 0, 0, 0, 0, 0}},
        {"empty file", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"Windows line ends", "100\r\n200\r\n", {50, 100, 100, 0, 0, 0, 0, 0}},
        {"long line", std::string(300, ' ') + "100\n200\n", {50, 100, 100, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readFile(c.text), c.expected) << c.name;
    }
}

TEST(PitchReader, OnlyTxtEntriesAreRead)
{
    struct Case {
        const char* name;
        bool read;
    };
    // The extension must match exactly, including case. Each name gets a folder of its own, so the
    // draw has no other entry to fall back on.
    for (const Case c : {Case{"a.txt", true}, Case{"a.TXT", false}, Case{"a.txt.bak", false},
                         Case{"txt", false}, Case{"a.text", false}}) {
        TemporaryFolder folder;
        folder.write(c.name, "440\n");
        EXPECT_EQ(loadFolder(folder)[0], c.read ? 220.0f : 0.0f) << c.name;
    }
}

TEST(PitchReader, EmptyMissingOrFolderEntryLeavesTheTable)
{
    TemporaryFolder empty;
    EXPECT_EQ(loadFolder(empty), Table{});

    Table table{};
    // The marker value shows that a missing folder leaves the table as it was; a zeroed table
    // could not tell that from clearing it.
    table[3] = 7.0f;
    testing::internal::CaptureStdout();
    pitch_reader::loadPitches(FilePath(empty.path("missing")), table.data());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(table[3], 7.0f);

    TemporaryFolder withFolder;
    // The name passes the extension test, so only the kind of entry can rule it out.
    std::filesystem::create_directories(withFolder.path("sub.txt"));
    EXPECT_EQ(loadFolder(withFolder), Table{});
}

TEST(PitchReader, PicksTheEntryTheRandomDrawNames)
{
    TemporaryFolder folder;
    folder.write("one.txt", "100\n");
    folder.write("two.txt", "200\n");
    folder.write("three.txt", "300\n");
    // Whatever the listing order, each draw reads the entry it names.
    RandomSource& random = RandomSource::instance();
    for (std::uint32_t counter = 0; counter < 12; ++counter) {
        // Makes the draw first to learn which of the three entries it names.
        random.setCounter(counter);
        const int index = random.nextInt(3);
        const std::string expectedFile = FilePath(folder.path()).entry(index).str();
        // Rewinds the counter so that loadPitches repeats the draw just made. Without this it
        // would use the following counter value and could pick another file.
        random.setCounter(counter);
        const Table table = loadFolder(folder);
        const float expected = expectedFile.find("one") != std::string::npos   ? 50.0f
                               : expectedFile.find("two") != std::string::npos ? 100.0f
                                                                               : 150.0f;
        EXPECT_EQ(table[0], expected) << counter;
    }
}

TEST(PitchReader, ShippedFilesHoldEightAudiblePitches)
{
    const FilePath folder(audio_test::repoRoot() + "/pitches");
    const int count = folder.entryCount();
    // Keeps the loop below from passing without a single check when the folder is empty.
    ASSERT_GE(count, 3);
    for (int i = 0; i < count; ++i) {
        const FilePath file = folder.entry(i);
        ASSERT_EQ(file.extension(), "txt") << file.str() << ": every entry should be a pitch file";
        Table table{};
        pitch_reader::readPitchFile(file, table.data());
        // The bounds apply after halving, so the files' numbers lie between 200 and 1200. A file
        // that fills fewer than eight entries leaves a 0 and fails here.
        for (float hz : table) {
            EXPECT_GT(hz, 100.0f) << file.str();
            EXPECT_LT(hz, 600.0f) << file.str();
        }
        // Index 7 is the bass root; index 6 leads back to it from below.
        EXPECT_LT(table[6], table[7]) << file.str();
    }
}

// Stray entries (capital extension, a folder, an empty or damaged file, a
// FIFO, a device) are never the pick while a good pitch file exists,
// whatever the draw; a FIFO does not block and gets its line.
TEST(PitchReader, PicksOnlyAmongFilesThatGiveAPitch)
{
    TemporaryFolder folder;
    folder.write("good.txt", "440\n");
    folder.write("STRAY.TXT", "100\n");
    folder.write("empty.txt", "");
    folder.write("words.txt", "no numbers here\nnor here\n");
    folder.write("backup.txt~", "100\n");
    std::filesystem::create_directories(folder.path("sub.txt"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(folder.path("fifo.txt").c_str(), 0600), 0);
    // The device behind this link never reaches an end of file or a line end.
    ASSERT_EQ(::symlink("/dev/zero", folder.path("zero.txt").c_str()), 0);
    RandomSource& random = RandomSource::instance();
    for (std::uint32_t counter = 0; counter < 24; ++counter) {
        random.setCounter(counter);
        // A fresh table for each draw, so values from an earlier pass can't hide a failed read.
        Table table{};
        testing::internal::CaptureStdout();
        pitch_reader::loadPitches(FilePath(folder.path()), table.data());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(table, (Table{220, 220, 0, 0, 0, 0, 0, 0})) << counter;
        // The FIFO's line is expected on every load, not just when the draw would have landed on
        // it.
        EXPECT_NE(out.find("PitchReader: Not reading pitch file " + folder.path("fifo.txt") +
                           ": it is a FIFO, not a regular file\n"),
                  std::string::npos)
            << out;
    }
}

TEST(PitchReader, NoFileWithAPitchLeavesTheTableAndSaysSo)
{
    TemporaryFolder folder;
    folder.write("empty.txt", "");
    // Zeros parse as numbers but don't count as a pitch, so this file is passed over like the
    // empty one.
    folder.write("zero.txt", "0\n0\n");
    Table table{};
    testing::internal::CaptureStdout();
    pitch_reader::loadPitches(FilePath(folder.path()), table.data());
    // Compares the whole output, so an extra line about either file would fail too.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "PitchReader: No pitch file with a pitch in " + folder.path() + "\n");
    EXPECT_EQ(table, Table{});
}
