/*
 * Checks FilePath against real folders: how paths are joined, what kind of thing they name, how
 * folders are listed, and how the program, data and font folders are found. What gets printed is
 * part of the contract, so many calls run inside a capture of standard output and their text is
 * compared too. Some tests change the working directory or HOME, which belong to the whole
 * process, and put the old value back at the end.
 */
#include "platform/FilePath.h"
#include "platform/Environment.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

// Runs the action between starting and ending the capture and returns what it printed. GoogleTest
// allows one stdout capture at a time, so an action must not call this function itself.
std::string capturedOutputOf(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

// Printed by isDirectory for a missing path, and also expected from extension and entryCount.
const std::string missingMessage = "FilePath::isDirectory() error: No such file or directory\n";

// An empty path is silent in every query here, unlike a path whose target is missing, which makes
// some of them print an error.
TEST(FilePath, EmptyPathNamesNothingQuietly)
{
    const FilePath empty;
    const std::string printed = capturedOutputOf([&] {
        EXPECT_EQ(empty.str(), "");
        EXPECT_FALSE(empty.exists());
        EXPECT_FALSE(empty.isFile());
        EXPECT_FALSE(empty.isDirectory());
        EXPECT_EQ(empty.extension(), "");
        EXPECT_EQ(empty.entryCount(), 0);
        EXPECT_EQ(empty.entry(0).str(), "");
    });
    EXPECT_EQ(printed, "");
}

// The separator goes in whatever the parent text looks like: "a/" gives "a//b", and an empty
// parent turns "fonts" into the absolute path "/fonts".
TEST(FilePath, ChildAlwaysInsertsOneSeparator)
{
    EXPECT_EQ(FilePath("levels").child("episode1.png").str(), "levels/episode1.png");
    EXPECT_EQ(FilePath().child("fonts").str(), "/fonts");
    EXPECT_EQ(FilePath("a/").child("b").str(), "a//b");
    EXPECT_EQ(FilePath("a").child("b").child("c").str(), "a/b/c");
}

TEST(FilePath, KindsOfPath)
{
    TemporaryFolder folder;
    folder.write("notes.txt", "n");
    folder.write("archive.tar.gz", "a");
    folder.write("README", "r");
    folder.write("sub.d/README", "s");
    // The rows with relative paths only resolve from inside the temporary folder. The old
    // directory is kept so that the tests after this one start where they expect to.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    struct Case {
        std::string path;
        bool exists, isFile, isDirectory;
        std::string extension, printed;
    };
    // The extension is the text after the last dot, so "archive.tar.gz" gives "gz". A folder has
    // none even with a dot in its name, as "sub.d" shows.
    const Case cases[] = {
        {folder.path("notes.txt"), true, true, false, "txt", ""},
        {folder.path("archive.tar.gz"), true, true, false, "gz", ""},
        {folder.path("sub.d"), true, false, true, "", ""},
        // No dot in the whole (relative) path: no extension.
        {"README", true, true, false, "", ""},
        // The extension is taken from the whole path text.
        {"sub.d/README", true, true, false, "d/README", ""},
        // Missing: isDirectory speaks, the text still has an extension.
        {folder.path("gone.txt"), false, false, false, "txt", missingMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FilePath path(c.path);
        // Each query gets its own capture, which pins the message to its source: exists and isFile
        // stay silent for a missing path, while extension and isDirectory both print.
        EXPECT_EQ(capturedOutputOf([&] { EXPECT_EQ(path.exists(), c.exists); }), "");
        EXPECT_EQ(capturedOutputOf([&] { EXPECT_EQ(path.isFile(), c.isFile); }), "");
        EXPECT_EQ(capturedOutputOf([&] { EXPECT_EQ(path.extension(), c.extension); }), c.printed);
        EXPECT_EQ(capturedOutputOf([&] { EXPECT_EQ(path.isDirectory(), c.isDirectory); }),
                  c.printed);
    }
    std::filesystem::current_path(previous);
}

TEST(FilePath, ListsAFolderWithoutDotEntries)
{
    TemporaryFolder folder;
    folder.write("a.txt", "1");
    folder.write("b.txt", "2");
    folder.write("sub/.hidden", "3");
    const FilePath path(folder.path());
    // The three entries are a.txt, b.txt and sub. The hidden file inside sub is not counted here,
    // since listing does not descend.
    ASSERT_EQ(path.entryCount(), 3);

    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(path.entry(i).str());
    // The order of a listing is not promised, so the names are compared sorted. The unsorted copy
    // is kept for the check that repeated listings agree.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted,
              (std::vector<std::string>{path.child("a.txt").str(), path.child("b.txt").str(),
                                        path.child("sub").str()}));
    // Same order on every listing.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(path.entry(i).str(), names[i]);

    // An index past the end or below zero gives an empty path.
    EXPECT_EQ(path.entry(3).str(), "");
    EXPECT_EQ(path.entry(-1).str(), "");
    EXPECT_EQ(path.child("sub").entryCount(), 1); // hidden files count
    EXPECT_EQ(FilePath(folder.path("a.txt")).entryCount(), 0);
}

TEST(FilePath, MissingFolderHasNoEntries)
{
    TemporaryFolder folder;
    const FilePath missing(folder.path("nothing"));
    // Only the count speaks about the missing folder; asking for an entry is quiet.
    EXPECT_EQ(capturedOutputOf([&] { EXPECT_EQ(missing.entryCount(), 0); }), missingMessage);
    EXPECT_EQ(capturedOutputOf([&] { EXPECT_EQ(missing.entry(0).str(), ""); }), "");
}

TEST(FilePath, ExecutableDirectoryHoldsTheRunningProgram)
{
    const FilePath folder = FilePath::executableDirectory();
    ASSERT_FALSE(folder.str().empty());
    EXPECT_EQ(folder.str().front(), '/');
    // Without a trailing slash, child() yields exactly one separator.
    EXPECT_NE(folder.str().back(), '/');
    EXPECT_TRUE(folder.child("unit_platform").isFile());
    // Needs the zarnovel program to be built already, in the folder the build passes in as
    // TEST_BINARY_DIR.
    EXPECT_TRUE(FilePath(TEST_BINARY_DIR).child("zarnovel").isFile());
}

TEST(FilePath, DataFolderBesideTheProgramOrInItsShareFolder)
{
    struct Case {
        const char* name;
        std::vector<std::string> folders, files; // made under a fresh prefix
        std::string expected;                    // relative to the prefix
        bool complains;
    };
    // Paths are compared as text, so the ".." stays in the expected result unresolved.
    const std::string installed = "games/../share/games/zarnovel";
    // The levels folder decides the choice. In the "neither" row a fonts folder exists in the
    // share folder, yet the result falls back to the program's own folder with a complaint.
    const Case cases[] = {
        {"build tree", {"games/levels"}, {}, "games", false},
        {"installed", {"share/games/zarnovel/levels"}, {}, installed, false},
        {"both: beside wins", {"games/levels", "share/games/zarnovel/levels"}, {}, "games", false},
        {"neither", {"share/games/zarnovel/fonts"}, {}, "games", true},
        {"levels is a file", {}, {"games/levels", "share/games/zarnovel/levels"}, "games", true},
    };
    for (const Case& c : cases) {
        TemporaryFolder prefix;
        // Made for every case, because "games/../share" can only be resolved when games itself
        // exists.
        prefix.makeFolder("games");
        for (const std::string& folder : c.folders)
            prefix.makeFolder(folder);
        for (const std::string& file : c.files)
            prefix.write(file, "x");
        const FilePath program(prefix.path("games"));
        FilePath found;
        const std::string printed =
            capturedOutputOf([&] { found = FilePath::dataDirectoryBeside(program); });
        EXPECT_EQ(found.str(), prefix.path() + "/" + c.expected) << c.name;
        const std::string complaint = "FilePath: No game data (levels, synthPatches, pitches, "
                                      "fonts) in " +
                                      program.str() + " or in " + program.str() +
                                      "/../share/games/zarnovel\n";
        EXPECT_EQ(printed, c.complains ? complaint : "") << c.name;
    }
}

TEST(FilePath, SystemFontFoldersAreThoseThatExist)
{
    // An unset HOME and an empty one would both read as empty text, so whether it was set is
    // remembered separately.
    const bool hadHome = environmentHas("HOME");
    const std::string oldHome = environmentValue("HOME");
    TemporaryFolder home;
    setEnvironment("HOME", home.path());

    // Asks for the list afresh on each call, so folders made between two calls show up in the
    // later one.
    auto paths = [] {
        std::vector<std::string> texts;
        for (const FilePath& folder : FilePath::systemFontDirectories()) {
            EXPECT_TRUE(folder.isDirectory()) << folder.str();
            texts.push_back(folder.str());
        }
        return texts;
    };
    auto contains = [](const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    };

    const auto before = paths();
    EXPECT_FALSE(contains(before, home.path(".fonts")));
    // Whether this folder exists depends on the machine, so the list is compared with the file
    // system instead of a fixed answer.
    EXPECT_EQ(contains(before, "/usr/share/fonts/truetype"),
              FilePath("/usr/share/fonts/truetype").exists());

    home.makeFolder(".fonts");
    home.makeFolder(".local/share/fonts");
    const auto after = paths();
    // Guards the two indexed reads below. The folders under HOME are expected ahead of the system
    // ones, with .local/share/fonts first.
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], home.path(".local/share/fonts"));
    EXPECT_EQ(after[1], home.path(".fonts"));

    unsetEnvironment("HOME");
    // The .fonts folder still exists at this point, so its absence shows that it was found through
    // HOME alone.
    EXPECT_FALSE(contains(paths(), home.path(".fonts")));
    // If HOME was unset at the start, the unset above has already restored that state.
    if (hadHome) setEnvironment("HOME", oldHome);
}

} // namespace
