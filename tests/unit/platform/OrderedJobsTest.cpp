/*
 * Checks that OrderedJobs runs its jobs one after another on another thread and holds back what
 * they write until finish copies it to the caller's stream. Finish also passes on an exception
 * from a job, with the later jobs dropped. Destroying the object without finish waits for the
 * running job and drops the others. Plain variables written by jobs are read only after finish,
 * while the test without a finish uses atomics.
 */
#include "platform/OrderedJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Spins until the flag is set, so a job can be held mid-way by the test.
void waitFor(const std::atomic<bool>& flag)
{
    while (!flag.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(OrderedJobsThread, JobsRunInOrderElsewhereAndTheirLinesWaitForFinish)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<bool> elsewhere{true};
    std::ostringstream out;
    OrderedJobs jobs;
    for (int n = 0; n < 3; ++n) {
        // The number is captured by value because the loop may have moved on, or ended, by the
        // time the job runs.
        jobs.add([&, n](std::ostream& messages) {
            if (std::this_thread::get_id() == caller) elsewhere = false;
            order.push_back(n);
            messages << "job " << n << " says";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // The line is written in two pieces with a pause between and a flush at the end, yet
            // nothing may appear in the caller's stream before finish.
            messages << " one line" << std::endl;
        });
    }
    // Jobs may already have written by now, but this line must still come first in the output.
    out << "caller's line\n";
    jobs.finish(out);
    EXPECT_TRUE(elsewhere);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(out.str(), "caller's line\n"
                         "job 0 says one line\n"
                         "job 1 says one line\n"
                         "job 2 says one line\n");

    // A later job runs too, and only its own lines are told.
    jobs.add([&](std::ostream& messages) { messages << "later\n"; });
    std::ostringstream second;
    jobs.finish(second);
    EXPECT_EQ(second.str(), "later\n");
}

TEST(OrderedJobsThread, AThrowingJobDropsTheRestAndFinishThrowsItAgain)
{
    bool lastRan = false;
    std::ostringstream out;
    OrderedJobs jobs;
    jobs.add([](std::ostream& messages) { messages << "before\n"; });
    jobs.add([](std::ostream&) { throw std::runtime_error("no memory"); });
    jobs.add([&](std::ostream&) { lastRan = true; });
    // EXPECT_THROW checks only the type, so the inner catch compares the text and throws the
    // exception on.
    EXPECT_THROW(
        {
            try {
                jobs.finish(out);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "no memory");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(lastRan);
    // What was written before the failure is still told, even though finish throws.
    EXPECT_EQ(out.str(), "before\n");
}

TEST(OrderedJobsThread, AnAbandonedRunWaitsForItsJobAndDropsTheRest)
{
    // The flags are declared outside the block so that they outlive the jobs that refer to them.
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondRan{false};
    std::thread releaser;
    {
        OrderedJobs jobs;
        jobs.add([&](std::ostream& messages) {
            started = true;
            waitFor(release);
            messages << "never told\n";
            firstDone = true;
        });
        jobs.add([&](std::ostream&) { secondRan = true; });
        // The first job must be running before the block ends; otherwise it could be dropped with
        // the second and firstDone would stay false.
        waitFor(started);
        // Another thread has to release the job, because this one waits in the destructor at the
        // end of the block.
        releaser = std::thread([&] {
            // Long enough for the run to be abandoned while the job waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            release = true;
        });
    } // the start failed: nothing is finished
    // Already true here only because the destructor waited for the job to end.
    EXPECT_TRUE(firstDone);
    EXPECT_FALSE(secondRan);
    releaser.join();
}

TEST(OrderedJobsThread, FinishWithNothingAddedTellsNothing)
{
    OrderedJobs jobs;
    std::ostringstream out;
    jobs.finish(out);
    EXPECT_EQ(out.str(), "");
}

} // namespace
