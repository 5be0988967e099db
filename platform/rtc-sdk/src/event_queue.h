#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace zolte::rtc_standin {

// The engine's callback thread: runs posted work in due-time order (posting order among equals).
class EventQueue {
public:
    EventQueue();
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    void post(int delayMs, std::function<void()> work);
    // Recurring work (statistics) that waitIdle does not wait for.
    void postBackground(int delayMs, std::function<void()> work);
    // Ends the thread; queued work that is not yet due is dropped.
    void stop();
    // True once no work but background work is queued or running.
    bool waitIdle(int timeoutMs);

private:
    using Clock = std::chrono::steady_clock;
    struct Item {
        Clock::time_point due;
        std::uint64_t order;
        std::function<void()> work;
        bool background;
    };
    void push(int delayMs, std::function<void()> work, bool background);
    struct Later {
        bool operator()(const Item& a, const Item& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::priority_queue<Item, std::vector<Item>, Later> m_items;
    std::uint64_t m_order = 0;
    std::size_t m_foreground = 0; // queued or running
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zolte::rtc_standin
