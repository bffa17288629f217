#include "platform/BestTime.h"
#include "platform/Environment.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The new best goes to a file of its own that then takes the old one's
// name: a second name of the old file (a hard link, as a backup tool makes)
// keeps the old best, which writing into the file itself would change. And
// nothing of the temporary file is left.
TEST(BestTime, ANewBestReplacesTheFileInsteadOfWritingIntoIt)
{
    TemporaryFolder data;
    const std::string best = data.write("zarnovel/best-time", "1234\n");
    const std::string link = data.path("best-time.link");
    std::filesystem::create_hard_link(best, link);

    std::ostringstream messages;
    ASSERT_TRUE(BestTime::write(best, 1000, messages)) << messages.str();
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(readBytes(best), "1000\n");
    EXPECT_EQ(BestTime::read(best), 1000);
    EXPECT_EQ(readBytes(link), "1234\n") << "the old file was written into";
    EXPECT_EQ(std::filesystem::hard_link_count(best), 1u);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(data.path("zarnovel")))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(BestTime, FolderFromTheDataHomeOrTheHome)
{
    const std::string saved = environmentValue("XDG_DATA_HOME");
    const std::string home = environmentValue("HOME");
    setEnvironment("HOME", "/home/player");
    struct Case {
        const char* dataHome;
        const char* path;
    };
    for (const Case& c : {Case{"/data", "/data/zarnovel/best-time"},
                          Case{"relative", "/home/player/.local/share/zarnovel/best-time"},
                          Case{"", "/home/player/.local/share/zarnovel/best-time"}}) {
        setEnvironment("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(BestTime::filePath(), c.path) << c.dataHome;
    }
    setEnvironment("XDG_DATA_HOME", saved);
    setEnvironment("HOME", home);
}

TEST(BestTime, AFolderThatCannotBeMadeIsToldAndTheGameGoesOn)
{
    TemporaryFolder data;
    const std::string blocker = data.path("blocker");
    std::ofstream(blocker) << "a file where the folder should be";
    std::ostringstream messages;
    EXPECT_FALSE(BestTime::write(blocker + "/zarnovel/best-time", 100, messages));
    EXPECT_NE(messages.str().find("Could not"), std::string::npos) << messages.str();
    EXPECT_FALSE(BestTime::read(blocker + "/zarnovel/best-time"));
}

} // namespace
