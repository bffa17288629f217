#pragma once

#include "app/StateFactory.h"

#include <cstddef>

// The built-in glyph images and the images and fonts of the first state's
// first frame, decoded and rendered on threads of their own from the start
// of the Application, so that they are ready when they are uploaded. Whatever that frame did
// not take is dropped by finish(), at the latest by the destructor.
class FirstFrameLoads {
  public:
    FirstFrameLoads() = default;
    ~FirstFrameLoads() { finish(); }
    FirstFrameLoads(const FirstFrameLoads&) = delete;
    FirstFrameLoads& operator=(const FirstFrameLoads&) = delete;

    void begin(const StateFactory::FirstFrame& loads);
    // How many loads begun were never taken.
    std::size_t finish();

  private:
    bool begun = false;
};
