#include "event_queue.h"

namespace zolte::rtc_standin {

EventQueue::EventQueue()
    : m_thread([this] { run(); }) {}

EventQueue::~EventQueue() {
    stop();
}

void EventQueue::post(int delayMs, std::function<void()> work) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        m_items.push({Clock::now() + std::chrono::milliseconds(delayMs), m_order++, std::move(work)});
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
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return m_stop || (m_items.empty() && !m_running); });
}

void EventQueue::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_items.empty()) {
            m_idle.notify_all();
            m_wake.wait(lock);
            continue;
        }
        const auto due = m_items.top().due;
        if (Clock::now() < due) {
            m_wake.wait_until(lock, due);
            continue;
        }
        auto work = std::move(const_cast<Item&>(m_items.top()).work);
        m_items.pop();
        m_running = true;
        lock.unlock();
        work();
        lock.lock();
        m_running = false;
    }
    m_idle.notify_all();
}

} // namespace zolte::rtc_standin
