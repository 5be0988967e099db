// Holds one thread in its end, after its function has returned: Windows tells the libraries loaded into a
// process of a thread's end, under the loader's lock, the last loaded first. Loaded after the server's
// library, this library hears of it first, so the thread is held before the server's library (and the
// thread library inside it) learns that the thread ended, and no other thread starts meanwhile.

#include <windows.h>

#include <atomic>

namespace {

// Far beyond any delay a test waits for, so that a test that never releases the thread ends anyway.
constexpr DWORD release_bound_ms = 60000;

std::atomic<DWORD> held_thread{0};
HANDLE holding = nullptr;
HANDLE released = nullptr;

} // namespace

// The calling thread is held once its function has returned.
extern "C" __declspec(dllexport) void hold_this_thread_at_its_end() {
    held_thread = GetCurrentThreadId();
}

// True once the thread is held, within the time-out.
extern "C" __declspec(dllexport) bool wait_until_held(DWORD milliseconds) {
    return WaitForSingleObject(holding, milliseconds) == WAIT_OBJECT_0;
}

extern "C" __declspec(dllexport) void release_held_thread() {
    SetEvent(released);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        holding = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        return holding != nullptr && released != nullptr;
    }
    if (reason == DLL_THREAD_DETACH && held_thread != 0 && held_thread == GetCurrentThreadId()) {
        held_thread = 0;
        SetEvent(holding);
        WaitForSingleObject(released, release_bound_ms);
    }
    return TRUE;
}
