#pragma once

#include <cstdint>

// Puts a thread that spins in a library, and can be stopped no other way, to
// sleep for good. PortAudio's ALSA thread does that when a sound server's
// connection dies (PipeWire's ALSA plugin): it loops in its error path
// without end, printing a line each time, and stopping or closing the
// stream waits for that thread to end. Parked, it takes no processor time;
// it holds nothing the game needs, and the process's end takes it along.
// Threads are given as the pthread_t values StreamCounters keeps.
class ThreadParker {
  public:
    // Parks `thread`, which must exist and be one nobody joins; true once it
    // sleeps. It is parked between two of its writes to standard error, so
    // it never holds that stream's lock.
    static bool park(std::uint64_t thread);
    // The processor time `thread` has used, in seconds; negative when the
    // system cannot tell.
    static double processorSeconds(std::uint64_t thread);
};
