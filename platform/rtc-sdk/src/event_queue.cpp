/*
 * Runs callbacks one at a time on a thread the queue owns. Both post calls go through push, which
 * stamps a due time and a sequence number under m_mutex and wakes run. That loop takes the
 * earliest item, executes it with the mutex released and then updates m_foreground, the count
 * waitIdle watches.
 */
#include "event_queue.h"

namespace zolte::rtc_standin {

EventQueue::EventQueue()
    : m_thread([this] { run(); }) {}

EventQueue::~EventQueue() {
    stop();
}

void EventQueue::post(int delayMs, std::function<void()> work) {
    push(delayMs, std::move(work), false);
}

void EventQueue::postBackground(int delayMs, std::function<void()> work) {
    push(delayMs, std::move(work), true);
}

void EventQueue::push(int delayMs, std::function<void()> work, bool background) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        m_items.push(
            {Clock::now() + std::chrono::milliseconds(delayMs), m_order++, std::move(work), background});
        if (!background)
            ++m_foreground;
    }
    m_wake.notify_one();
}

void EventQueue::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

bool EventQueue::waitIdle(int timeoutMs) {
    std::unique_lock lock(m_mutex);
    // Stopping ends the wait as well, since dropped foreground items would never bring the count
    // to zero.
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return m_stop || m_foreground == 0; });
}

void EventQueue::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_items.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto due = m_items.top().due;
        if (Clock::now() < due) {
            // Work posted meanwhile may be due earlier, so every wake-up loops back to read the
            // top again.
            m_wake.wait_until(lock, due);
            continue;
        }
        auto work = std::move(const_cast<Item&>(m_items.top()).work);
        const bool background = m_items.top().background;
        m_items.pop();
        // Unlocked so that the work may itself post without deadlock.
        lock.unlock();
        work();
        lock.lock();
        if (!background && --m_foreground == 0)
            m_idle.notify_all();
    }
    m_idle.notify_all();
}

} // namespace zolte::rtc_standin
