#pragma once

// Made first thing in main, before anything opens a file. Standard input,
// output and error that the launcher left closed are opened to /dev/null,
// or the next file opened (the display's connection, the settings file)
// would take their number and receive the game's lines. A reader of the
// output that went away must not end the game (SIGPIPE is ignored), and one
// that stops reading must not stall it: std::cout writes whole lines through
// a writer of its own that drops what it cannot hand on. Going away, it
// gives that writer a moment to pass on the last lines.
class StandardStreams {
  public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // Opens /dev/null on each of descriptors 0, 1 and 2 that is closed.
    static void openClosedOnes();
};
