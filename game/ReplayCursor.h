#pragma once

#include "game/Replay.h"

#include <cstdint>
#include <memory>

// Reads a replay's actions one step after another.
class ReplayCursor {
  public:
    explicit ReplayCursor(std::shared_ptr<const Replay> run) : run(std::move(run)) {}

    // The next step's actions; false once the body has run out.
    bool next(StepActions& actions);
    std::int64_t stepsTaken() const { return taken; }
    const Replay& replay() const { return *run; }

  private:
    std::shared_ptr<const Replay> run;
    std::size_t stretch = 0;
    std::int32_t within = 0;
    std::int64_t taken = 0;
};
