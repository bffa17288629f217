#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// Values made on a thread of their own before anyone asks for them: one for
// each key, in the order given, each taken once. Taking one that is still
// being made waits for it; a key that was not begun (or was taken already)
// gives nothing, and the asker makes the value itself. A maker that throws
// leaves its key empty in the same way.
template <typename Key, typename Value> class MadeAhead {
  public:
    using Maker = std::function<Value(const Key&)>;

    MadeAhead() = default;
    ~MadeAhead() { finish(); }
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    // Ends a run still under way (see finish) and begins a new one.
    void begin(std::vector<Key> keys, Maker make)
    {
        finish();
        {
            const std::lock_guard<std::mutex> hold(lock);
            slots.clear();
            for (Key& key : keys)
                slots.push_back(Slot{std::move(key), std::nullopt, false, false});
            stopping = false;
            done = false;
        }
        worker = std::thread([this, make = std::move(make)] { run(make); });
    }

    std::optional<Value> take(const Key& key)
    {
        std::unique_lock<std::mutex> hold(lock);
        for (Slot& slot : slots) {
            if (slot.taken || !(slot.key == key)) continue;
            made.wait(hold, [&] { return slot.made || done; });
            slot.taken = true;
            return std::exchange(slot.value, std::nullopt);
        }
        return std::nullopt;
    }

    // Makes nothing more, waits for the value under way and drops every value
    // nobody took. Gives how many keys of the run were never taken.
    std::size_t finish()
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        if (worker.joinable()) worker.join();
        const std::lock_guard<std::mutex> hold(lock);
        std::size_t untaken = 0;
        for (const Slot& slot : slots)
            untaken += slot.taken ? 0 : 1;
        slots.clear();
        return untaken;
    }

  private:
    struct Slot {
        Key key;
        std::optional<Value> value;
        bool made;
        bool taken;
    };

    void run(const Maker& make)
    {
        for (std::size_t index = 0;; ++index) {
            const Key* key = nullptr;
            {
                const std::lock_guard<std::mutex> hold(lock);
                if (stopping || index >= slots.size()) break;
                // The slots do not move while this thread runs: only begin and
                // finish change them, after joining it.
                key = &slots[index].key;
            }
            std::optional<Value> value;
            try {
                value.emplace(make(*key));
            } catch (...) {
                value.reset();
            }
            {
                const std::lock_guard<std::mutex> hold(lock);
                slots[index].value = std::move(value);
                slots[index].made = true;
            }
            made.notify_all();
        }
        {
            const std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        made.notify_all();
    }

    std::mutex lock;
    std::condition_variable made;
    std::vector<Slot> slots;
    bool stopping = false;
    bool done = false; // the thread has made all it will
    std::thread worker;
};
