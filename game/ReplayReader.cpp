/*
 * Parses a replay's text in one pass. Lines hands out views of the text, small readers check one
 * field or stretch each, and read() drives them: magic line and version, then the header lines in
 * fixed order, then the body's stretches until the text ends. A failed check returns at once
 * through refused(), so a replay is given back only when the whole text has passed. The views
 * point into the caller's text, which must outlive them.
 */
#include "game/ReplayReader.h"

#include "game/MapHash.h"

#include <charconv>
#include <string_view>

namespace {
constexpr std::string_view magic = "zarnovel-replay";

// Splits the text into lines (a carriage return before the line feed is
// dropped) and passes over comments and empty lines.
class Lines {
  public:
    explicit Lines(const std::string& text) : text(text) {}

    // The next line that says something; false at the end of the text.
    bool next(std::string_view& line)
    {
        while (at < text.size()) {
            line = take();
            if (!line.empty() && line.front() != '#') return true;
        }
        return false;
    }
    // The first line, as it is: the magic line comes before any comment.
    bool first(std::string_view& line)
    {
        if (text.empty()) return false;
        line = take();
        return true;
    }
    int lineNumber() const { return number; }

  private:
    // The line from `at` on, whatever it says.
    std::string_view take()
    {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line = std::string_view(text).substr(at, end - at);
        // Past the line feed, or one past the text's end on an unterminated last line; next()
        // tests `at` before calling here, since substr throws beyond the end.
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    const std::string& text;
    std::size_t at = 0;
    int number = 0;
};

// A whole number of decimal digits with no sign, no leading zero and no
// more than nine digits.
bool readCount(std::string_view digits, std::int64_t& value)
{
    // "0" passes and "007" does not. Nine digits at most keep the value within 32 bits, so the
    // conversion cannot overflow, nor can the later casts to int32_t.
    if (digits.empty() || digits.size() > 9 || (digits[0] == '0' && digits.size() > 1))
        return false;
    for (const char c : digits)
        if (c < '0' || c > '9') return false;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return true;
}

// "key value": the value after exactly one space.
bool field(std::string_view line, std::string_view key, std::string_view& value)
{
    // Needs at least one character after the space, which also keeps line[key.size()] in range. A
    // second space stays in the value, so a number after two spaces is refused by readCount().
    if (line.size() <= key.size() + 1 || line.substr(0, key.size()) != key ||
        line[key.size()] != ' ')
        return false;
    value = line.substr(key.size() + 1);
    return true;
}

bool printableWord(std::string_view text)
{
    if (text.empty() || text.size() > 40) return false;
    // Where char is signed, bytes above 127 are negative and fail the first test; where it is
    // unsigned they fail the second.
    for (const char c : text)
        if (c <= ' ' || c > '~') return false;
    return true;
}

bool hexHash(std::string_view text, std::uint64_t& hash)
{
    // Sixteen hexadecimal digits fill 64 bits exactly, so the conversion cannot overflow; capitals
    // are refused.
    if (text.size() != 16) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    std::from_chars(text.data(), text.data() + text.size(), hash, 16);
    return true;
}

int actionIndex(char letter)
{
    // 0 to 3 match Player::Key and are copied to `keys` by readStretch(); 4 is the jump.
    switch (letter) {
    case 'U':
        return 0;
    case 'L':
        return 1;
    case 'R':
        return 2;
    case 'D':
        return 3;
    case 'J':
        return 4;
    default:
        return -1;
    }
}

enum class Stretch { Read, Damaged, Twice, Zero };

// "37 R J": a count of steps, then each action held in them, one space
// before each.
Stretch readStretch(std::string_view line, Replay::Stretch& stretch)
{
    const std::size_t space = line.find(' ');
    std::int64_t count = 0;
    if (!readCount(line.substr(0, space), count)) return Stretch::Damaged;
    bool seen[5] = {};
    // Takes a space and a letter at a time. In "37 R J", `at` is 2 for R, 4 for J, then 6, the
    // line's end. A trailing space has no letter after it and "RJ" no space between, so both are
    // damaged; a bare count skips the loop and holds no action.
    for (std::size_t at = space; at != std::string_view::npos && at < line.size(); at += 2) {
        if (line[at] != ' ' || at + 1 >= line.size()) return Stretch::Damaged;
        if (at + 2 < line.size() && line[at + 2] != ' ') return Stretch::Damaged;
        const int index = actionIndex(line[at + 1]);
        if (index < 0) return Stretch::Damaged;
        if (seen[index]) return Stretch::Twice;
        seen[index] = true;
    }
    // Tested last, so a zero count with a bad or repeated action is refused for the action.
    if (count == 0) return Stretch::Zero;
    stretch.steps = static_cast<std::int32_t>(count);
    for (int key = 0; key < 4; ++key)
        stretch.actions.keys[static_cast<std::size_t>(key)] = seen[key];
    stretch.actions.jump = seen[4];
    return Stretch::Read;
}

std::string at(int line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

ReplayReader::Result refused(std::string problem)
{
    return {std::nullopt, std::move(problem)};
}
} // namespace

ReplayReader::Result ReplayReader::read(const std::string& text, std::uint64_t levelHash)
{
    Lines lines(text);
    std::string_view line, value;
    const std::string expectedMagic =
        std::string(magic) + " " + std::to_string(Replay::formatVersion);
    if (!lines.first(line) || !field(line, magic, value))
        return refused("not a replay: its first line is not \"" + expectedMagic + "\"");
    std::int64_t number = 0;
    if (!readCount(value, number)) return refused(at(1, "not a format version"));
    if (number != Replay::formatVersion)
        return refused("replay format " + std::to_string(number) + "; this game reads format " +
                       std::to_string(Replay::formatVersion));

    Replay replay;
    // The header, one line each in this order.
    bool ended = false;
    // `ended` records why a key was not found, for wrong() to choose its message, so wrong() must
    // follow the header() call it explains.
    const auto header = [&](std::string_view key) {
        ended = !lines.next(line);
        return !ended && field(line, key, value);
    };
    const auto wrong = [&](const char* expected) {
        return refused(ended ? std::string("the file ends inside its header")
                             : at(lines.lineNumber(), std::string("expected ") + expected));
    };
    if (!header("game") || !printableWord(value)) return wrong("\"game\" and the game's version");
    replay.gameVersion = std::string(value);
    if (!header("level") || !hexHash(value, replay.levelHash))
        return wrong("\"level\" and 16 hexadecimal digits");
    // Compared as soon as it is read, so a replay of another level gets this reason even if later
    // lines are damaged.
    if (replay.levelHash != levelHash)
        return refused("recorded on another level (map " + MapHash::text(replay.levelHash) +
                       ", this game's is " + MapHash::text(levelHash) + ")");
    if (!header("step-ms") || !readCount(value, number)) return wrong("\"step-ms\" and a number");
    if (number != Replay::stepMilliseconds)
        return refused("steps of " + std::to_string(number) + " ms; this game steps every " +
                       std::to_string(Replay::stepMilliseconds) + " ms");
    if (!header("steps") || !readCount(value, number))
        return wrong("\"steps\" and the steps to the win");
    if (number < 1 || number > Replay::maxSteps)
        return refused(at(lines.lineNumber(),
                          "the steps to the win must be 1 to " + std::to_string(Replay::maxSteps)));
    replay.stepsToWin = static_cast<std::int32_t>(number);

    // The body.
    std::int64_t total = 0;
    while (lines.next(line)) {
        Replay::Stretch stretch;
        switch (readStretch(line, stretch)) {
        case Stretch::Damaged:
            return refused(
                at(lines.lineNumber(), "not a count of steps and actions (as \"37 R J\")"));
        case Stretch::Twice:
            return refused(at(lines.lineNumber(), "an action given twice"));
        case Stretch::Zero:
            return refused(at(lines.lineNumber(), "a count of 0 steps"));
        case Stretch::Read:
            break;
        }
        total += stretch.steps;
        // Checked on each line, so an overlong body is refused where it passes the limit, before
        // that stretch is stored.
        if (total > Replay::maxSteps)
            return refused(at(lines.lineNumber(),
                              "more than " + std::to_string(Replay::maxSteps) + " steps in all"));
        replay.stretches.push_back(stretch);
    }
    // Catches a body cut short at a line break, which would otherwise read as a valid shorter run.
    if (total != replay.stepsToWin)
        return refused("the header says " + std::to_string(replay.stepsToWin) +
                       " steps, its body holds " + std::to_string(total));
    return {std::move(replay), std::string()};
}
