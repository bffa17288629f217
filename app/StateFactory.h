#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameState;
class StateOwner;

// Makes game states by name. Names are compared whole and case-sensitively,
// in the order they were added.
class StateFactory {
  public:
    using Creator = std::function<std::unique_ptr<GameState>(StateOwner*)>;

    // What a state's first frame loads, named so that it can be made before
    // the state exists, while the window opens: images carried in the
    // program, fonts by file name and point size.
    struct FirstFrame {
        std::vector<std::string> images;
        std::vector<std::pair<std::string, float>> fonts;
    };

    void add(const std::string& name, Creator creator, FirstFrame firstFrame = {});
    bool knows(const std::string& name) const;
    // Null for an unknown name.
    std::unique_ptr<GameState> create(const std::string& name, StateOwner* owner) const;
    // Nothing for an unknown name.
    FirstFrame firstFrame(const std::string& name) const;

  private:
    struct Entry {
        std::string name;
        Creator creator;
        FirstFrame firstFrame;
    };
    const Entry* find(const std::string& name) const;

    std::vector<Entry> entries;
};
