#pragma once

#include "app/TickSource.h"

// SDL's millisecond counter and delay.
class SdlTickSource : public TickSource {
  public:
    std::uint32_t ticks() override;
    void delay(std::uint32_t milliseconds) override;
};
