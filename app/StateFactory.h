#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameState;
class StateOwner;

// Makes game states by name. Names are compared whole and case-sensitively,
// in the order they were added.
class StateFactory {
  public:
    using Creator = std::function<std::unique_ptr<GameState>(StateOwner*)>;
    // Also given what the state that switched handed over (empty when it
    // handed nothing).
    using HandedCreator = std::function<std::unique_ptr<GameState>(StateOwner*, const std::any&)>;

    void add(const std::string& name, Creator creator);
    void add(const std::string& name, HandedCreator creator);
    bool knows(const std::string& name) const;
    // Null for an unknown name.
    std::unique_ptr<GameState> create(const std::string& name, StateOwner* owner,
                                      const std::any& handOver = std::any()) const;

  private:
    struct Entry {
        std::string name;
        HandedCreator creator;
    };
    const Entry* find(const std::string& name) const;

    std::vector<Entry> entries;
};
