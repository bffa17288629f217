/*
 * Checks how game states are made by name, replaced and told of events. A StateFactory maps a name
 * to a creator, and a StateHolder runs that creator when asked to switch, after dropping the state
 * it held. The test states and creators write what happens into a log or list, so that the order
 * can be compared as text. The last test follows a value from one state's switch into the creator
 * of the next.
 */
#include "app/EventDispatcher.h"
#include "app/StateFactory.h"
#include "app/StateHolder.h"
#include "app/StateOwner.h"
#include "game/GameStateRegistry.h"
#include "tests/unit/app/RecordingState.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Notes its construction and destruction, and switches on "Action" when a
// holder is given.
class LifeState : public RecordingState {
  public:
    LifeState(std::vector<std::string>& log, std::string label, StateHolder* holder)
        : RecordingState(log, std::move(label)), holder(holder)
    {
        note("constructed");
    }
    ~LifeState() override { note("destroyed"); }

    void actionPressed(const std::string& action) override
    {
        // The press is noted before switching, since switchTo destroys this object and its members
        // may not be touched afterwards.
        RecordingState::actionPressed(action);
        if (holder && action == "Action") {
            holder->switchTo("B");
            return; // this object is gone now
        }
    }

  private:
    StateHolder* holder;
};

class StateSwitch : public testing::Test {
  protected:
    // "A" switches to "B" on "Action"; the creators run only when switching.
    StateFactory testStates()
    {
        StateFactory factory;
        factory.add("A", [this](StateOwner*) {
            // Both creators count with the same `made`, so numbers run on across names: A, then B,
            // then B again gives A1, B2, B3.
            return std::make_unique<LifeState>(log, "A" + std::to_string(++made), &holder);
        });
        factory.add("B", [this](StateOwner*) {
            return std::make_unique<LifeState>(log, "B" + std::to_string(++made), nullptr);
        });
        return factory;
    }

    // The log and the counter stand before the holder because members are destroyed in reverse
    // order: a state that dies with the holder can still note it here.
    std::vector<std::string> log;
    int made = 0;
    StateHolder holder{testStates(), nullptr};
};

TEST(StateFactory, KnowsExactlyTheThreeGameStates)
{
    const StateFactory factory = GameStateRegistry::factory();
    for (const char* name : {"GamePlay", "Epilogue", "TitleScreen"}) {
        EXPECT_TRUE(factory.knows(name)) << name;
    }
    // Near misses in case, length and a trailing space show that names are matched whole and
    // exactly; an unknown one yields a null pointer.
    for (const char* name :
         {"gameplay", "Title", "", "TitleScreen ", "GAMEPLAY", "epilogue", "Recording"}) {
        EXPECT_FALSE(factory.knows(name)) << name;
        EXPECT_EQ(factory.create(name, nullptr), nullptr) << name;
    }
}

TEST_F(StateSwitch, UnknownNamesChangeNothing)
{
    holder.switchTo("A");
    GameState* first = holder.current();
    log.clear();
    for (const char* name : {"a", "C", "", "A "})
        holder.switchTo(name);
    EXPECT_EQ(holder.current(), first);
    // An equal address alone could be a new object at the old place; the empty log shows that
    // nothing was built or destroyed.
    EXPECT_TRUE(log.empty());
}

TEST_F(StateSwitch, OldStateIsGoneBeforeTheNewOneIsBuilt)
{
    holder.switchTo("A");
    holder.switchTo("B");
    // The same name gives a fresh instance.
    holder.switchTo("B");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "A1: constructed",
                       "A1: destroyed",
                       "B2: constructed",
                       "B2: destroyed",
                       "B3: constructed",
                   }));
    holder.clear();
    EXPECT_EQ(holder.current(), nullptr);
    EXPECT_EQ(log.back(), "B3: destroyed");
}

TEST_F(StateSwitch, EventsAfterASwitchInTheSameDrainReachTheNewState)
{
    InputBindings bindings;
    bindings.installDefaults();
    bool quitRequested = false;
    EventDispatcher dispatcher(bindings, holder, quitRequested);
    holder.switchTo("A");
    log.clear();

    auto key = [](Uint8 type, SDLKey sym) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        return event;
    };
    // The space press goes to A1, which switches while handling it, so the release already reaches
    // B2, though B2 never saw the press.
    for (const SDL_Event& event : {key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE),
                                   key(SDL_KEYDOWN, SDLK_ESCAPE)}) {
        dispatcher.dispatch(event);
    }
    EXPECT_EQ(log, (std::vector<std::string>{
                       "A1: pressed [Action]",
                       "A1: destroyed",
                       "B2: constructed",
                       "B2: released [Action]",
                       "B2: pressed [Escape]",
                   }));
}

// Switches to "Next" at its step, as a game state does, handing over its
// number when it has one.
class HandingState : public GameState {
  public:
    HandingState(StateOwner* owner, std::optional<int> number) : GameState(owner), number(number) {}
    void step() override
    {
        if (number)
            switchState("Next", *number);
        else
            switchState("Next");
    }
    void draw(Drawer&, float) override {}
    std::string name() override { return "Handing"; }

  private:
    std::optional<int> number;
};

class HolderOwner : public StateOwner {
  public:
    // The StateHolder takes its owner in the constructor, so this can be set only afterwards, and
    // must be before any setState.
    StateHolder* holder = nullptr;
    void quit() override {}
    void setState(const std::string& name) override { holder->switchTo(name); }
};

// What a state hands over with its switch reaches the maker of the next one,
// and only that one: a later switch of a state that hands nothing gets
// nothing.
TEST(StateHandOver, TheNextStateIsMadeWithWhatTheSwitchingOneHandedOver)
{
    std::vector<std::string> made;
    StateFactory factory;
    factory.add("Next",
                StateFactory::HandedCreator([&made](StateOwner* owner, const std::any& handOver) {
                    // The pointer form of any_cast gives null for an empty value instead of
                    // throwing, which is how a switch without a hand-over shows up.
                    const int* number = std::any_cast<int>(&handOver);
                    made.push_back(number ? std::to_string(*number) : "nothing");
                    return std::make_unique<HandingState>(owner, std::nullopt);
                }));
    HolderOwner owner;
    StateHolder holder(std::move(factory), &owner);
    owner.holder = &holder;
    holder.set(std::make_unique<HandingState>(&owner, 7));
    holder.current()->step();
    // The state made with 7 holds no number itself, so its step switches without one; a second "7"
    // would mean the value had been kept.
    holder.current()->step();
    holder.switchTo("Next");
    EXPECT_EQ(made, (std::vector<std::string>{"7", "nothing", "nothing"}));
}

} // namespace
