/*
 * Runs each number reader twice, first in the starting locale and then under one that writes a
 * decimal comma, and expects the same text both times. Each row of the table holds a closure that
 * feeds a fixed input to one reader and turns the result into a string. Messages are joined to
 * that string where a reader can print them, so an unexpected complaint fails the row as well.
 */
#include "app/CommandLineOptions.h"
#include "audio/PitchReader.h"
#include "audio/PolyphonicSynth.h"
#include "platform/DecimalReader.h"
#include "platform/FilePath.h"
#include "platform/Settings.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

namespace {

// A new stream takes the global C++ locale, which some rows change. Without the classic locale
// imbued here, 0.5 could be shown as "0,5" and a correct reader would seem to fail.
std::string shown(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// Builds the smallest patch text these tests need. After 22 filler lines come the "16;" line, a
// blank line and the brace, so the given value line is the 26th.
std::string patchWith(const std::string& firstValueLine)
{
    std::string text;
    for (int i = 1; i <= 22; ++i)
        text += "// free line\n";
    text += std::string(26, ' ') + "16;\n\n{\n" + firstValueLine + "\n};\n";
    return text;
}

// waveAmount (parameter 0) after reading a patch whose first value line is given.
std::string patchValue(const std::string& line)
{
    PolyphonicSynth synth;
    std::ostringstream messages;
    synth.readPatch(patchWith(line), FilePath("p.inl"), messages);
    return shown(synth.voice(0).getParameter(0)) + messages.str();
}

std::string patchMessage(const std::string& line)
{
    PolyphonicSynth synth;
    std::ostringstream messages;
    synth.readPatch(patchWith(line), FilePath("p.inl"), messages);
    return messages.str();
}

std::string pitches(const std::string& text)
{
    float table[pitch_reader::pitchCount] = {};
    pitch_reader::readPitchText(text, table);
    return shown(table[0]) + " " + shown(table[1]);
}

struct Row {
    const char* name;
    bool streams; // the global C++ locale too, not only the C library's
    // Kept as a callable because each row must be read again after the locale has changed.
    std::function<std::string()> read;
    std::string expected;
};

} // namespace

// Every reader of numbers, in the locale a player in most of Europe runs the
// game in (the window layer switches to it at start): the same results as in
// the "C" locale.
TEST(DecimalLocale, ReadersAndPrintedNumbersIgnoreTheProcessLocale)
{
    const Row rows[] = {
        {"float reader", false,
         [] {
             float v = 0;
             readDecimal(std::string("0.5"), v);
             return shown(v);
         },
         "0.5"},
        {"float reader, exponent and tail", false,
         [] {
             float v = 0;
             readDecimal(std::string("  -1.5e-1f,"), v);
             return shown(v);
         },
         "-0.15"},
        {"float reader, comma is no decimal mark", false,
         [] {
             // Starts at 7 so that the expected 0 proves the digits before the comma were stored,
             // not that the variable was left alone.
             float v = 7;
             readDecimal(std::string("0,5"), v);
             return shown(v);
         },
         "0"},
        {"float reader, hexadecimal", false,
         [] {
             float v = 0;
             // Hexadecimal 1.8 is 1.5, and p1 doubles it, which gives 3.
             readDecimal(std::string("0x1.8p1"), v);
             return shown(v);
         },
         "3"},
        {"patch value line", false, [] { return patchValue("0.5f,"); }, "0.5"},
        {"patch value line with comment", false,
         [] { return patchValue("  0.375f, // waveAmount"); }, "0.375"},
        {"patch value, C++ locale too", true, [] { return patchValue("0.25f,"); }, "0.25"},
        {"patch refusal prints its numbers", false, [] { return patchMessage("1.5f,"); },
         "PolyphonicSynth: Refused waveAmount = 1.5 in patch file p.inl (allowed 0 to 1); kept "
         "0.\n"},
        {"pitch lines", false, [] { return pitches("440.5\n261.25\n"); }, "220.25 130.625"},
        {"pitch lines, C++ locale too", true, [] { return pitches("440.5\n261.25\n"); },
         "220.25 130.625"},
        {"settings line", false,
         [] {
             Settings s{Settings::Unread{}};
             s.readLine("w 1280.5");
             return shown(s.width);
         },
         "1280"},
        {"options", false,
         [] {
             std::ostringstream out;
             const LaunchOptions o = CommandLineOptions::fromArguments(
                 {"-w", "800.5", "-h", "600,5"},
                 [] {
                     // A display of 1 by 1 cannot be mistaken for the expected 800 by 600, so
                     // falling back to it would show.
                     return DisplaySize{1, 1};
                 },
                 out);
             return shown(o.width) + " " + shown(o.height) + out.str();
         },
         "800 600"},
    };
    for (const Row& row : rows) {
        // Must come before the comma scope below, so that this read sees the starting locale.
        const std::string inC = row.read();
        EXPECT_EQ(inC, row.expected) << row.name << " (C locale)";
        DecimalCommaScope comma(row.streams);
        ASSERT_TRUE(comma.active) << "no decimal-comma locale: localedef and the locales package";
        // Proves that the C library really writes a comma now. Otherwise the second read could
        // pass merely because the locale had not changed.
        char decimal[8];
        std::snprintf(decimal, sizeof decimal, "%.1f", 0.5);
        ASSERT_STREQ(decimal, "0,5") << "the locale writes no decimal comma";
        EXPECT_EQ(row.read(), row.expected) << row.name << " (decimal-comma locale)";
    }
}
