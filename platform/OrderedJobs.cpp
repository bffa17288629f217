/*
 * Runs jobs one at a time on a worker thread, with one lock and one condition variable serving
 * both directions: add() wakes the worker, and the worker wakes finish() after each job.
 */
#include "platform/OrderedJobs.h"

OrderedJobs::OrderedJobs() : worker([this] { work(); }) {}

OrderedJobs::~OrderedJobs()
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        stopping = true;
        waiting.clear();
    }
    changed.notify_all();
    worker.join();
}

void OrderedJobs::add(Job job)
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        // The failure is never cleared, so whatever is added after it is dropped too.
        if (failure) return;
        waiting.push_back(std::move(job));
    }
    // The worker and finish() wait on the same condition, so notify_one could wake the wrong one.
    changed.notify_all();
}

void OrderedJobs::finish(std::ostream& out)
{
    std::string told;
    std::exception_ptr failed;
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [this] { return waiting.empty() && !busy; });
        told = printed.str();
        printed.str({});
        failed = failure;
    }
    out << told << std::flush;
    if (failed) std::rethrow_exception(failed);
}

void OrderedJobs::work()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        changed.wait(hold, [this] { return stopping || !waiting.empty(); });
        if (stopping) return;
        Job job = std::move(waiting.front());
        waiting.pop_front();
        // Set before unlocking, or finish() would see an empty queue and read the output while the
        // last job still prints.
        busy = true;
        hold.unlock();
        std::exception_ptr thrown;
        try {
            job(printed);
        } catch (...) {
            thrown = std::current_exception();
        }
        hold.lock();
        busy = false;
        if (thrown) {
            failure = thrown;
            waiting.clear();
        }
        changed.notify_all();
    }
}
