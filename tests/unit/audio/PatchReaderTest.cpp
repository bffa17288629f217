/*
 * Loads patch files into a PolyphonicSynth and checks what the reader accepts, what it prints and
 * which parameters change, then how the instrument hands out and renders its voices. The reader
 * tests build a text with patchText, write it to a temporary folder, load it through captureLoad
 * and read the result back from the voices. A refused patch must leave the sound as it was, so
 * many checks compare with the initial values. The rendering tests compare samples exactly,
 * without a tolerance.
 */
#include "audio/PolyphonicSynth.h"
#include "platform/FilePath.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A patch in the line-positional format: 22 free lines, the count line, two
// free lines, then the value lines as given.
std::string patchText(const std::string& countLine, const std::vector<std::string>& values,
                      bool closing = true)
{
    std::ostringstream text;
    for (int i = 1; i <= 22; ++i)
        text << "// free line " << i << "\n";
    text << countLine << "\n";
    text << "\n{\n";
    for (const std::string& v : values)
        text << v << "\n";
    // Without the closing line a test can append an ending of its own.
    if (closing) text << "};\n";
    return text.str();
}

// The reader skips 26 characters before the number, whatever they are; that is the length of
// "const int parameterCount =".
const std::string countSixteen = std::string(26, 'x') + "16;";

std::string captureLoad(PolyphonicSynth& synth, const std::string& path)
{
    // The capture takes in all standard output until it is fetched, so nothing else may start a
    // capture between these calls.
    testing::internal::CaptureStdout();
    synth.loadPatch(FilePath(path));
    return testing::internal::GetCapturedStdout();
}

const std::string mismatch =
    "PolyphonicSynth: Number of parameters in file does not match synth's number of parameters.\n";

} // namespace

TEST(PatchReader, CountLineDecidesWhetherTheValuesAreRead)
{
    struct Case {
        std::string countLine;
        bool loads;
        // "no count" is a marker for the check below, not the printed text; the other entries must
        // match the output exactly.
        std::string message;
    };
    // The number is what stands between the 26th character and the last one: "1600;" is read as
    // 160 and does not match, while "16;" is read as 16.
    const Case cases[] = {
        {countSixteen, true, ""},
        {std::string(26, '#') + "  16 ;", true, ""},
        {std::string(26, 'x') + "15;", false, mismatch},
        {std::string(26, 'x') + "160", true, ""}, // the last character is never read
        {std::string(26, 'x') + "1600;", false, mismatch},
        {std::string(26, 'x') + "1", false, "no count"}, // nothing before the last character
        {std::string(20, 'x'), false, "no count"},
        {std::string(26, 'x') + "abc;", false, "no count"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        // One value is enough for a patch that loads: the count line is compared with the synth's
        // own number of parameters, not with the value lines that follow.
        const std::string path = folder.write("p.inl", patchText(c.countLine, {"0.75f,"}));
        PolyphonicSynth synth;
        const std::string out = captureLoad(synth, path);
        // Parameter 0 starts at 0, so 0.75 shows that the values were read.
        EXPECT_EQ(synth.voice(0).getParameter(0), c.loads ? 0.75f : 0.0f) << c.countLine;
        if (c.message == "no count") {
            EXPECT_NE(out.find("PolyphonicSynth: "), std::string::npos) << c.countLine;
            EXPECT_NE(out.find(path), std::string::npos) << out;
        } else {
            EXPECT_EQ(out, c.message) << c.countLine;
        }
    }
}

TEST(PatchReader, ValueLinesLoseTheirLastTwoCharacters)
{
    struct Case {
        std::string line;
        float value;
    };
    // The cut comes before the number is read: "0.25f," becomes "0.25", and "0.75" becomes "0.",
    // which reads as 0. With a comment behind the value the cut takes the comment's end, and
    // reading stops at the "f".
    const Case cases[] = {
        {"0.25f,", 0.25f},   {"  0.5f, // comment", 0.5f}, {"0.75", 0.0f},
        {"0.375ab", 0.375f}, {"-1.5e-1f,", -0.15f},        {"12", 0.0f /*kept*/},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        // detunedSawAmount (index 15) starts at 0; "12" leaves nothing to read.
        std::vector<std::string> values(15, "0.0f,");
        // Fifteen values come before it, so the line under test lands on index 15.
        values.push_back(c.line);
        const std::string path = folder.write("p.inl", patchText(countSixteen, values));
        PolyphonicSynth synth;
        EXPECT_EQ(captureLoad(synth, path), "");
        EXPECT_FLOAT_EQ(synth.voice(0).getParameter(15), c.value) << c.line;
    }
}

TEST(PatchReader, SetsEveryVoiceInParameterOrder)
{
    TemporaryFolder folder;
    std::vector<std::string> values;
    // The values run from 0.01 to 0.16 and all differ, so a swapped pair of parameters would show.
    for (int i = 0; i < 16; ++i)
        values.push_back(std::to_string(0.01 * (i + 1)) + "f,");
    values.push_back("9.0f, // beyond the sixteenth: ignored");
    const std::string path = folder.write("p.inl", patchText(countSixteen, values));
    PolyphonicSynth synth;
    captureLoad(synth, path);
    // A step of 31 checks the first and the last of the 32 voices.
    for (int v = 0; v < PolyphonicSynth::voiceCount; v += 31) {
        for (int i = 0; i < 16; ++i) {
            // These four are switches: their values, at most 0.1, are below one half and so read
            // back as 0.
            const bool flag = i == 3 || i == 4 || i == 8 || i == 9;
            const float expected = flag ? 0.0f : static_cast<float>(0.01 * (i + 1));
            EXPECT_FLOAT_EQ(synth.voice(v).getParameter(i), expected) << v << " " << i;
        }
    }
}

TEST(PatchReader, FlagsAreOnAboveOneHalf)
{
    TemporaryFolder folder;
    // The values around the limit sit on the switches 3, 4, 8 and 9. Exactly 0.5 counts as off.
    const std::vector<std::string> values = {"0f,", "0f,", "0f,", "0.6f,",  "0.5f,",
                                             "0f,", "0f,", "0f,", "0.51f,", "0.49f,"};
    const std::string path = folder.write("p.inl", patchText(countSixteen, values));
    PolyphonicSynth synth;
    captureLoad(synth, path);
    EXPECT_EQ(synth.voice(0).getParameter(3), 1.0f);
    EXPECT_EQ(synth.voice(0).getParameter(4), 0.0f);
    EXPECT_EQ(synth.voice(0).getParameter(8), 1.0f);
    EXPECT_EQ(synth.voice(0).getParameter(9), 0.0f);
}

TEST(PatchReader, EndsAtTheClosingLineOrTheEndOfTheFile)
{
    struct Case {
        std::string tail;
        float octave;
    };
    // Index 14 (octave) is the line after thirteen values + ... see below.
    const Case cases[] = {
        {"};\n3.0f,\n", 1.0f}, // after the closing line nothing counts
        {"3.0f,\n", 3.0f},     // no closing line: read to the end of the file
        {"3.0f,", 3.0f},       // the last line has no line end
        {"3.0f,\r\n", 3.0f},   // written on Windows
        {"}\n", 1.0f},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        // Fourteen values fill indices 0 to 13, so the first line of the tail is the one for index
        // 14.
        std::string text = patchText(countSixteen, std::vector<std::string>(14, "0.5f,"), false);
        text += c.tail;
        const std::string path = folder.write("p.inl", text);
        PolyphonicSynth synth;
        captureLoad(synth, path);
        EXPECT_EQ(synth.voice(0).getParameter(14), c.octave) << c.tail;
        // The value just before the tail must still have been read.
        EXPECT_EQ(synth.voice(0).getParameter(13), 0.5f);
    }
}

TEST(PatchReader, MissingFileKeepsTheInitialSoundAndSaysWhichFile)
{
    PolyphonicSynth synth;
    const std::string out = captureLoad(synth, "/nonexistent/folder/SeqBass.inl");
    EXPECT_NE(out.find("/nonexistent/folder/SeqBass.inl"), std::string::npos);
    // One line end means one message: a missing file is reported once, not again for each voice.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    // Index 12 is the note length, still at its initial half second.
    EXPECT_EQ(synth.voice(0).getParameter(12), 0.5f);
}

TEST(PatchReader, EveryShippedPatchLoadsCleanly)
{
    for (const char* name : {"SeqBass.inl", "SeqPad.inl", "SeqHi.inl", "SeqDuck.inl", "Bom.inl"}) {
        PolyphonicSynth synth;
        const std::string path = audio_test::repoRoot() + "/synthPatches/" + name;
        // Empty output means that the count matched and no value was refused.
        EXPECT_EQ(captureLoad(synth, path), "") << name;
        // Every shipped patch changes the note length from the initial 0.5.
        EXPECT_NE(synth.voice(0).getParameter(12), 0.5f) << name;
        EXPECT_GT(synth.voice(0).getParameter(14), 0.0f) << name;
    }
}

TEST(PolyphonicSynth, GivesNotesToTheLowestIdleVoiceAndDropsThe33rd)
{
    PolyphonicSynth synth;
    for (int i = 0; i < 32; ++i) {
        // Each note has its own pitch, so the frequency tells which voice took it.
        EXPECT_TRUE(synth.noteOn(100.0f + i, 0));
        EXPECT_EQ(synth.voice(i).frequency(), 100.0f + i);
    }
    EXPECT_EQ(synth.busyVoices(), 32);
    // With all voices busy the note is refused, and no sounding voice is taken over for it.
    EXPECT_FALSE(synth.noteOn(999.0f, 0));
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(synth.voice(i).frequency(), 100.0f + i);

    // Voice 0 ends first (shorter note); the next note takes it again.
    synth.voice(0).setParameter("noteLength", 0.0f, true);
    std::vector<float> buffer = audio_test::stereo(8);
    // A voice becomes free while rendering, not when its length is changed, so a short buffer has
    // to run first.
    synth.render(buffer.data(), 8);
    EXPECT_EQ(synth.busyVoices(), 31);
    EXPECT_TRUE(synth.noteOn(555.0f, 0));
    EXPECT_EQ(synth.voice(0).frequency(), 555.0f);
}

TEST(PolyphonicSynth, RenderAddsEveryVoice)
{
    PolyphonicSynth both, first, second;
    both.noteOn(220.0f, 0);
    both.noteOn(330.0f, 0);
    first.noteOn(220.0f, 0);
    // Placed on voice 1 directly, because that is where the second note of the other synth goes.
    second.voice(1).noteOn(330.0f, 0);
    std::vector<float> a = audio_test::stereo(512), b = audio_test::stereo(512);
    both.render(a.data(), 512);
    first.render(b.data(), 512);
    // Rendered into the same buffer without clearing it, so this adds to the first note just as
    // one synth adds its voices.
    second.render(b.data(), 512);
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << i;
}

// An instrument renders many voices side by side in long buffers and one by
// one in short ones; both must give the same samples. The counts take the
// one-voice path, a group of four and groups of eight filled in different
// ways; in the runaway case every third voice's filter blows up and clears
// itself again and again; in the wild case some notes lie beyond the
// table's range or below zero, or start outside it.
TEST(PolyphonicSynth, VoicesSideBySideSoundExactlyLikeOneByOne)
{
    for (SimpleSynth::Path path : audio_test::lanePaths()) {
        for (const char* name :
             {"SeqBass.inl", "SeqPad.inl", "SeqHi.inl", "SeqDuck.inl", "Bom.inl"}) {
            for (int count : {1, 3, 12, 13, 28, 32}) {
                for (int variant = 0; variant < 3; ++variant) {
                    const bool runaway = variant == 1, wild = variant == 2;
                    // The two special variants run with 28 voices alone, which makes eight cases
                    // for each patch and path instead of eighteen.
                    if (variant > 0 && count != 28) continue;
                    PolyphonicSynth lanes, single;
                    // Both synths get the same patch, phases and notes, so the rendering path is
                    // the one thing that differs.
                    for (PolyphonicSynth* synth : {&lanes, &single}) {
                        captureLoad(*synth, audio_test::repoRoot() + "/synthPatches/" + name);
                        for (int i = 0; i < count; ++i) {
                            // With 28 voices this takes in voices 0, 3 and so on up to 27, ten in
                            // all.
                            if (runaway && i % 3 == 0)
                                synth->voice(i).setParameter("filterRes", 40.0f, true);
                            synth->voice(i).setMainPhase(wild && i == 7 ? 5000.0f : 37.0f * i);
                            float hz = 55.0f * (1 + i % 7) + 3.0f * i;
                            // Voices 3, 13 and 23 get the very high pitch, voices 8 and 18 the
                            // negative one.
                            if (wild && i % 5 == 3) hz = i % 2 ? 30000.0f : -440.0f;
                            // A note goes to the lowest idle voice, so note i lands on voice i,
                            // the one just prepared. The start frames spread by 97, and from voice
                            // 6 on (582) they lie beyond the first 512-frame buffer.
                            synth->noteOn(hz, 97 * i);
                        }
                    }
                    const int frames = 40 * 512;
                    std::vector<float> a = audio_test::stereo(frames),
                                       b = audio_test::stereo(frames);
                    {
                        // The path is forced for the length of this block; it must end before the
                        // other synth is rendered on its own path.
                        audio_test::ForcedPath forced(path);
                        for (int done = 0; done < frames; done += 512)
                            lanes.render(a.data() + 2 * done, 512);
                    }
                    {
                        audio_test::ForcedPath forced(SimpleSynth::Path::oneByOne);
                        for (int done = 0; done < frames; done += 512)
                            single.render(b.data() + 2 * done, 512);
                    }
                    // Counting the differences gives one message for a failing case instead of one
                    // for each sample.
                    int differing = 0;
                    for (std::size_t i = 0; i < a.size(); ++i)
                        differing += a[i] != b[i] ? 1 : 0;
                    const std::string where = std::string(name) + " with " + std::to_string(count) +
                                              " voices, " + audio_test::pathName(path);
                    EXPECT_EQ(differing, 0) << where;
                    // Two silent buffers would be equal as well, so the sound must also be there.
                    EXPECT_GT(audio_test::rms(a), 0.001) << where;
                    EXPECT_EQ(lanes.busyVoices(), single.busyVoices()) << where;
                }
            }
        }
    }
}

// A patch that is a FIFO, a device, a folder or far too large is refused
// with one line naming it, and the instrument keeps its sound; a FIFO must
// not block the start.
TEST(PatchReader, OnlyRegularFilesOfBoundedSizeAreRead)
{
    TemporaryFolder folder;
    // Opening a FIFO for reading normally waits for a writer, and here there is none, so a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(folder.path("fifo.inl").c_str(), 0600), 0);
    std::filesystem::create_directories(folder.path("folder.inl"));
    // The link leads to a device that never ends, so the check has to look at what the link points
    // to.
    ASSERT_EQ(::symlink("/dev/zero", folder.path("zero.inl").c_str()), 0);
    std::vector<std::string> values(16, "0.25f,");
    // The patch itself is valid and is followed by 1048576 empty lines, so its size is the one
    // reason to refuse it.
    folder.write("huge.inl", patchText(countSixteen, values) + std::string(1 << 20, '\n'));
    for (const char* name : {"fifo.inl", "folder.inl", "zero.inl", "huge.inl"}) {
        PolyphonicSynth synth;
        const std::string out = captureLoad(synth, folder.path(name));
        // Finding the text at position 0 means that the output begins with it; what follows the
        // path is left open.
        EXPECT_EQ(out.rfind("PolyphonicSynth: Not reading patch file " + folder.path(name), 0), 0u)
            << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        // A new synth supplies the initial value; had the huge patch been read, this would be
        // 0.25.
        EXPECT_EQ(synth.voice(0).getParameter(0), PolyphonicSynth().voice(0).getParameter(0));
    }
}
