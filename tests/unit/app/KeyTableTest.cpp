#include "app/KeyTable.h"
#include "app/CommandLineOptions.h"
#include "game/Pause.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// The names before the colon of the help text's key lines: "P | gamepad
// Start:" gives P and Start; the line on the pad's stick and buttons names
// no one key.
std::set<std::string> keysTheHelpNames()
{
    const std::string help = CommandLineOptions::helpText();
    const std::size_t begin = help.find("Keys:\n") + 6;
    std::istringstream lines(help.substr(begin, help.find("\n\n", begin) - begin));
    std::set<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        const std::string keys = line.substr(0, line.find(':'));
        for (std::size_t start = 0, bar = 0; bar != std::string::npos; start = bar + 3) {
            bar = keys.find(" | ", start);
            std::string name = keys.substr(start, bar - start);
            for (const std::string pad : {"gamepad ", "Gamepad "})
                if (name.rfind(pad, 0) == 0) name = name.substr(pad.size());
            if (name != "Gamepad") names.insert(name);
        }
    }
    return names;
}

// The help text tells of every key that does more than move or jump, by the
// table's own names, and of no key the table does not have.
TEST(KeyTable, TheHelpTextNamesTheKeysAsTheTableDoes)
{
    std::set<std::string> told;
    for (const KeyTable::Row& row : KeyTable::rows()) {
        const std::string action = row.action;
        if (row.control || action == "Pause" || action == "Ghost" || row.onlyWhilePaused)
            told.insert(row.shown);
    }
    EXPECT_EQ(told,
              (std::set<std::string>{"Alt+Enter", "Back", "F11", "G", "M", "N", "P", "Start"}));
    EXPECT_EQ(keysTheHelpNames(), told);
}

// The pause screen names the button that quits from it.
TEST(KeyTable, ThePauseScreenNamesThePadsQuitButton)
{
    const KeyTable::Row* quit = nullptr;
    for (const KeyTable::Row& row : KeyTable::rows())
        if (row.onlyWhilePaused && std::string(row.action) == "Escape") quit = &row;
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(std::string(Pause::quitText).rfind(std::string(quit->shown) + ": ", 0), 0u)
        << Pause::quitText;
}

// Each row is one kind of thing: an action for the states or a control for
// the game, never both, and a game-wide key is matched by its symbol.
TEST(KeyTable, EveryRowEitherActsOnTheStatesOrOnTheGame)
{
    std::set<std::string> names;
    for (const KeyTable::Row& row : KeyTable::rows()) {
        const bool hasAction = std::string(row.action).size() > 0;
        EXPECT_NE(hasAction, row.control != nullptr) << row.shown;
        EXPECT_EQ(row.control != nullptr, row.source == KeyTable::Source::keySymbol) << row.shown;
        EXPECT_TRUE(names.insert(row.shown).second) << row.shown << " named twice";
    }
}

} // namespace
