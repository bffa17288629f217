#include "audio/StreamWatch.h"

#include <condition_variable>
#include <mutex>
#include <thread>

const char* const StreamWatch::lostLine = "Lost the sound output; trying again.";
const char* const StreamWatch::backLine = "Sound output back.";

// What the thread and its owner share; the thread keeps it, and the target,
// alive when its owner has gone.
struct StreamWatch::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool ending = false;   // asked by the owner
    bool finished = false; // told by the thread
    std::ostream* out = nullptr;
};

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

StreamWatch::StreamWatch(std::shared_ptr<Target> target, std::ostream& out)
    : StreamWatch(std::move(target), out, Timing{})
{
}

StreamWatch::StreamWatch(std::shared_ptr<Target> target, std::ostream& out, Timing timing)
    : shared(std::make_shared<Shared>())
{
    shared->out = &out;
    std::thread([shared = shared, target = std::move(target), timing] {
        std::unique_lock<std::mutex> lock(shared->mutex);
        // Lines are told only while the owner is there: its stream may go.
        const auto tell = [&](const char* line) {
            if (!shared->ending) *shared->out << line << std::endl;
        };
        bool lost = false;
        Clock::time_point nextTry;
        while (!shared->ending) {
            shared->changed.wait_for(lock, timing.look, [&] { return shared->ending; });
            if (shared->ending) break;
            lock.unlock();
            if (!lost && target->stalled()) {
                target->leave();
                lost = true;
                // At once: a stream that was only held up (the process
                // stopped a while) opens again straight away.
                nextTry = Clock::now();
                lock.lock();
                tell(lostLine);
                lock.unlock();
            }
            target->quieten();
            bool back = false;
            if (lost && Clock::now() >= nextTry) {
                back = target->reopen();
                nextTry = Clock::now() + timing.retry;
            }
            lock.lock();
            if (back) {
                lost = false;
                tell(backLine);
            }
        }
        shared->finished = true;
        shared->changed.notify_all();
    }).detach();
}

StreamWatch::~StreamWatch()
{
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->ending = true;
    shared->changed.notify_all();
    shared->changed.wait_for(lock, patience, [&] { return shared->finished; });
}
