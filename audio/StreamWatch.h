#pragma once

#include <chrono>
#include <iostream>
#include <memory>

// Watches the playing stream from a thread of its own. When the stream stops
// calling back (its sound server went away, or its device), it leaves that
// stream, says so, and tries to open it again, at once and then every few
// seconds, saying so once it plays. The game and its engine go on meanwhile; the music goes on
// where it stood.
class StreamWatch {
  public:
    // What the watch drives; every call comes from the watch's thread.
    class Target {
      public:
        virtual ~Target() = default;
        // True when the playing stream has not called back for a while.
        virtual bool stalled() = 0;
        // Gives the stalled stream up without a call that could wait for it.
        virtual void leave() = 0;
        // Opens and starts the stream again on the same settings; true when
        // it plays. May take long, or never return.
        virtual bool reopen() = 0;
        // Puts to sleep a thread of a stream given up that spins.
        virtual void quieten() = 0;
    };

    struct Timing {
        std::chrono::milliseconds look{100};   // how often the stream is looked at
        std::chrono::milliseconds retry{2000}; // between two tries to open it again
    };

    static const char* const lostLine;
    static const char* const backLine;

    // Starts the thread; its lines go to `out`.
    StreamWatch(std::shared_ptr<Target> target, std::ostream& out, Timing timing);
    StreamWatch(std::shared_ptr<Target> target, std::ostream& out);
    // Ends the thread, waiting for it at most `patience`: one held up in a
    // call into the target is left to finish on its own, with the target.
    ~StreamWatch();
    StreamWatch(const StreamWatch&) = delete;
    StreamWatch& operator=(const StreamWatch&) = delete;

    static constexpr std::chrono::milliseconds patience{200};

  private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};
