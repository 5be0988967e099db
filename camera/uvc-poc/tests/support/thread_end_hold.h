#pragma once

// Holds one thread in its end, after its function has returned and before the thread library has
// finished with it, until the test releases it (or a far bound passes): what a loaded machine does to a
// thread now and then. On Windows a library loaded after the server's holds it (thread_end_hold_dll.cpp);
// elsewhere a thread-specific value's destructor, which runs once the function has returned.

#include "far_bound.h"

#include <chrono>
#include <stdexcept>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#endif

namespace usbferry_test {

#if defined(_WIN32)

class ThreadEndHold {
public:
    ThreadEndHold()
        : library(LoadLibraryA(USBFERRY_THREAD_END_HOLD_DLL)) {
        if (library == nullptr)
            throw std::runtime_error("cannot load " USBFERRY_THREAD_END_HOLD_DLL);
        hold = function<void()>("hold_this_thread_at_its_end");
        wait = function<bool(DWORD)>("wait_until_held");
        let_go = function<void()>("release_held_thread");
    }
    // The library stays loaded: a thread may still be on its way out through it.
    ~ThreadEndHold() { release(); }
    ThreadEndHold(const ThreadEndHold&) = delete;
    ThreadEndHold& operator=(const ThreadEndHold&) = delete;

    // The calling thread is held once its function has returned.
    void hold_this_thread() { hold(); }
    [[nodiscard]] bool wait_until_held(std::chrono::milliseconds timeout = kFarBound) {
        return wait(static_cast<DWORD>(timeout.count()));
    }
    void release() { let_go(); }

private:
    template <typename Signature> Signature* function(const char* name) {
        auto* address = reinterpret_cast<Signature*>(reinterpret_cast<void*>(GetProcAddress(library, name)));
        if (address == nullptr)
            throw std::runtime_error(std::string("no ") + name + " in " USBFERRY_THREAD_END_HOLD_DLL);
        return address;
    }

    HMODULE library;
    void (*hold)() = nullptr;
    bool (*wait)(DWORD) = nullptr;
    void (*let_go)() = nullptr;
};

#else

class ThreadEndHold {
public:
    ThreadEndHold() {
        if (pthread_key_create(&key, &ThreadEndHold::at_thread_end) != 0)
            throw std::runtime_error("pthread_key_create failed");
    }
    // Released before the key goes, so the held thread has left the destructor.
    ~ThreadEndHold() {
        release();
        std::unique_lock lock(mutex);
        changed.wait_for(lock, kFarBound, [this] { return !inside; });
        lock.unlock();
        pthread_key_delete(key);
    }
    ThreadEndHold(const ThreadEndHold&) = delete;
    ThreadEndHold& operator=(const ThreadEndHold&) = delete;

    void hold_this_thread() { pthread_setspecific(key, this); }
    [[nodiscard]] bool wait_until_held(std::chrono::milliseconds timeout = kFarBound) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [this] { return held; });
    }
    void release() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }

private:
    static void at_thread_end(void* value) {
        auto& self = *static_cast<ThreadEndHold*>(value);
        std::unique_lock lock(self.mutex);
        self.held = true;
        self.inside = true;
        self.changed.notify_all();
        self.changed.wait_for(lock, kFarBound, [&] { return self.released; });
        self.inside = false;
        self.changed.notify_all();
    }

    pthread_key_t key{};
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool inside = false;
    bool released = false;
};

#endif

} // namespace usbferry_test
