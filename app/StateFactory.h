#pragma once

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

    void add(const std::string& name, Creator creator);
    bool knows(const std::string& name) const;
    // Null for an unknown name.
    std::unique_ptr<GameState> create(const std::string& name, StateOwner* owner) const;

  private:
    struct Entry {
        std::string name;
        Creator creator;
    };
    const Entry* find(const std::string& name) const;

    std::vector<Entry> entries;
};
