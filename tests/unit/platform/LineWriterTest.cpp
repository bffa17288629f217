#include "platform/LineWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string readAll(int descriptor)
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(descriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, std::size_t(n));
    return text;
}

std::string line(int thread, int index)
{
    return "thread " + std::to_string(thread) + " line " + std::to_string(index) + " " +
           std::string(40, 'x') + "\n";
}

} // namespace

// Whatever the reader does, writing returns at once; what the reader gets is
// whole lines, each thread's in its order.
TEST(LineWriterThread, NeverWaitsAndKeepsLinesWholeAndInOrder)
{
    std::signal(SIGPIPE, SIG_IGN);
    struct Case {
        const char* reader;
        bool reads;      // read while the lines are written
        bool readerGone; // the reading end closed before
        bool allArrive;
        std::size_t capacity;
    };
    const Case cases[] = {
        // Room for everything: the writers may run ahead of the reader.
        {"reads", true, false, true, std::size_t(1) << 20},
        {"never reads until the end", false, false, false, 8192},
        {"has gone", false, true, false, 8192},
    };
    for (const Case& c : cases) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        fcntl(ends[1], F_SETPIPE_SZ, 4096);
        if (c.readerGone) close(ends[0]);
        std::string received;
        std::thread reader;
        if (c.reads) reader = std::thread([&] { received = readAll(ends[0]); });
        constexpr int threads = 3;
        constexpr int lines = 400; // 3 x 400 lines of 60 bytes: far beyond the pipe
        std::size_t dropped = 0;
        {
            LineWriter writer(ends[1], c.capacity);
            std::ostream out(&writer);
            const auto start = std::chrono::steady_clock::now();
            std::vector<std::thread> writers;
            for (int t = 0; t < threads; ++t) {
                writers.emplace_back([&writer, t] {
                    std::ostream mine(&writer);
                    for (int i = 0; i < lines; ++i) {
                        // In pieces, as a message is put together.
                        const std::string text = line(t, i);
                        mine << text.substr(0, 10) << text.substr(10);
                    }
                });
            }
            for (std::thread& w : writers)
                w.join();
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << c.reader;
            if (!c.reads && !c.readerGone) {
                // The reader holds the writer up: it gives up waiting...
                EXPECT_FALSE(writer.drain(100ms)) << c.reader;
                // ...and what it kept comes out once the reader reads.
                reader = std::thread([&] { received = readAll(ends[0]); });
            }
            // Done with every line: written, or dropped for a reader gone.
            EXPECT_TRUE(writer.drain(5s)) << c.reader;
            dropped = writer.droppedLines();
        }
        close(ends[1]);
        if (reader.joinable()) reader.join();
        if (!c.readerGone) close(ends[0]);

        // Whole lines, each thread's in rising order.
        std::istringstream in(received);
        std::string got;
        int next[threads] = {};
        int count = 0;
        while (std::getline(in, got)) {
            int t = -1, i = -1;
            ASSERT_EQ(std::sscanf(got.c_str(), "thread %d line %d", &t, &i), 2) << got;
            ASSERT_TRUE(t >= 0 && t < threads) << got;
            EXPECT_EQ(got + "\n", line(t, i)) << c.reader << ": a broken line";
            EXPECT_GE(i, next[t]) << c.reader << ": out of order";
            next[t] = i + 1;
            ++count;
        }
        if (!received.empty()) {
            EXPECT_EQ(received.back(), '\n') << c.reader;
        }
        if (c.allArrive) {
            EXPECT_EQ(count, threads * lines) << c.reader;
            EXPECT_EQ(dropped, 0u) << c.reader;
        } else {
            EXPECT_GT(dropped, 0u) << c.reader;
            EXPECT_EQ(std::size_t(count) + dropped, std::size_t(threads * lines)) << c.reader;
        }
    }
    std::signal(SIGPIPE, SIG_DFL);
}
