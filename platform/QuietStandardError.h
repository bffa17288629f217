#pragma once

// While an instance lives, the process's standard error goes nowhere. For
// libraries that print their probing of absent services (the JACK client
// library when no JACK server runs) straight to the player's terminal; the
// game's own messages go to standard output and are not affected.
class QuietStandardError {
  public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int savedDescriptor;
};
