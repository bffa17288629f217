#pragma once

#include "app/InputBindings.h"

#include <SDL.h>

#include <functional>
#include <vector>

// Every joystick there is at the start, opened with the pad's bindings and
// closed in the order it was opened.
class Joysticks {
  public:
    // The window layer's joystick calls; tests stand in for them.
    struct Layer {
        std::function<void()> enableEvents;
        std::function<int()> count;
        std::function<SDL_Joystick*(int)> open;
        std::function<void(SDL_Joystick*)> close;
    };
    static Layer windowLayer();

    explicit Joysticks(Layer layer = windowLayer()) : layer(std::move(layer)) {}

    // The count is asked again before each further index. A joystick that
    // does not open keeps its index free: the next one keeps its own.
    void openAll(InputBindings& bindings);
    // Before the window layer shuts down.
    void closeAll();

    std::size_t opened() const { return handles.size(); }

  private:
    Layer layer;
    std::vector<SDL_Joystick*> handles;
};
