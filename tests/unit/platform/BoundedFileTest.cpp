/*
 * Lays out a temporary folder with one path of each awkward kind and checks, row by row, which
 * outcome BoundedFile::read gives and what text comes with it. Contents count when the outcome is
 * Read, and the reason counts otherwise. Further tests take a /proc file, whose reported size is
 * no guide, and a file the user has no permission to read.
 */
#include "platform/BoundedFile.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = BoundedFile::Outcome;

// Every kind of path a data folder can hold; none of them may block or be
// read past the cap.
TEST(BoundedFile, ReadsOnlyRegularFilesUpToTheCap)
{
    TemporaryFolder folder;
    folder.write("ten", "0123456789");
    folder.write("empty", "");
    folder.makeFolder("folder");
    // No one opens the writing end, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(::mkfifo(folder.path("fifo").c_str(), 0600), 0);
    // /dev/zero never ends, so reading it to the end would not return. The link also shows that
    // the kind is judged at the target.
    ASSERT_EQ(::symlink("/dev/zero", folder.path("zero").c_str()), 0);
    ASSERT_EQ(::symlink(folder.path("ten").c_str(), folder.path("link").c_str()), 0);
    struct Case {
        std::string path;
        std::size_t limit;
        Outcome outcome;
        std::string contentsOrReason;
    };
    // The cap is inclusive: ten bytes pass with limit 10 and are refused with limit 9.
    const Case cases[] = {
        {folder.path("ten"), 10, Outcome::Read, "0123456789"},
        {folder.path("link"), 100, Outcome::Read, "0123456789"},
        {folder.path("empty"), 10, Outcome::Read, ""},
        {folder.path("ten"), 9, Outcome::Refused, "it is larger than 9 bytes"},
        {folder.path("folder"), 10, Outcome::Refused, "it is a folder, not a regular file"},
        {folder.path("fifo"), 10, Outcome::Refused, "it is a FIFO, not a regular file"},
        {folder.path("zero"), 10, Outcome::Refused, "it is a device, not a regular file"},
        {"/dev/null", 10, Outcome::Refused, "it is a device, not a regular file"},
        {folder.path("missing"), 10, Outcome::Missing, "No such file or directory"},
        {"", 10, Outcome::Missing, "No such file or directory"},
    };
    for (const Case& c : cases) {
        const BoundedFile file = BoundedFile::read(c.path, c.limit);
        EXPECT_EQ(file.outcome, c.outcome) << c.path;
        EXPECT_EQ(c.outcome == Outcome::Read ? file.contents : file.reason, c.contentsOrReason)
            << c.path;
    }
}

// Files under /proc say they are empty; the reader still sees what they hold
// and still stops at the cap.
TEST(BoundedFile, FilesWhoseSizeSaysNothingAreStillCapped)
{
    const BoundedFile whole = BoundedFile::read("/proc/self/status", BoundedFile::textLimit);
    ASSERT_TRUE(whole.wasRead());
    EXPECT_NE(whole.contents.find("Name:"), std::string::npos);
    // Going over the cap refuses the file instead of returning its first 16 bytes.
    const BoundedFile capped = BoundedFile::read("/proc/self/status", 16);
    EXPECT_TRUE(capped.wasRefused());
    EXPECT_EQ(capped.reason, "it is larger than 16 bytes");
}

TEST(BoundedFile, UnreadableFileIsMissing)
{
    // Root bypasses permission bits, so mode 0 would not stop the read.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TemporaryFolder folder;
    folder.write("secret", "x");
    ::chmod(folder.path("secret").c_str(), 0);
    EXPECT_EQ(BoundedFile::read(folder.path("secret"), 10).outcome, Outcome::Missing);
}

} // namespace
