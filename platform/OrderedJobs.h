#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

// Slow start-up work that needs nothing from the caller's thread while it
// runs, done on a thread of its own, one job after another in the order
// added. What the jobs print is held back and told by finish(), whole and in
// order, so none of it lands inside a line of the caller's. A job that throws
// ends the run: the jobs after it are dropped and finish() throws it again.
class OrderedJobs {
  public:
    using Job = std::function<void(std::ostream& messages)>;

    OrderedJobs();
    // Waits for the job under way; the jobs not begun and what was printed
    // are dropped.
    ~OrderedJobs();
    OrderedJobs(const OrderedJobs&) = delete;
    OrderedJobs& operator=(const OrderedJobs&) = delete;

    void add(Job job);
    // Waits until every job added so far has run, then writes what they
    // printed to `out`.
    void finish(std::ostream& out);

  private:
    void work();

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Job> waiting;
    bool busy = false; // a job is running, outside the lock
    bool stopping = false;
    std::exception_ptr failure;
    // Written by the running job only; read by finish() once nothing runs.
    std::ostringstream printed;
    std::thread worker; // last: it starts once everything above exists
};
