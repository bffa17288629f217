#pragma once

#include "game/GamePlay.h"

#include <string>

// A play state that records where it would leave instead of leaving.
class RecordingPlay : public GamePlay {
  public:
    using GamePlay::GamePlay;
    std::string switchedTo;
    bool quitCalled = false;

  protected:
    void handOver(const std::string& stateName) override { switchedTo = stateName; }
    void leaveGame() override { quitCalled = true; }
};
