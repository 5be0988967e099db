/*
 * Implements the same helper services with Win32 calls: console events set the stop flag, a
 * process handle watches the parent, and the performance counter drives the steady clock.
 */
#include <windows.h>

#include "stdin_reader.h"
#include "zolte/helper/clock.h"
#include "zolte/helper/flags.h"
#include "zolte/helper/process.h"

#include <zolte/platform/win/unique_handle.h>

namespace zolte::helper {
namespace {

// Windows calls this on a thread of its own, which is why it only sets an atomic flag. Returning
// TRUE keeps the default handler from ending the process on Ctrl+C.
BOOL WINAPI onConsoleControl(DWORD) {
    processFlags().setStop();
    return TRUE;
}

class Win32ParentWatch final : public ParentWatch {
public:
    explicit Win32ParentWatch(platform::win::UniqueHandle process)
        : m_process(std::move(process)) {}
    // With a zero timeout, WAIT_TIMEOUT means the parent still runs; a failed wait counts as gone.
    bool parentGone() override { return ::WaitForSingleObject(m_process.get(), 0) != WAIT_TIMEOUT; }

private:
    platform::win::UniqueHandle m_process;
};

} // namespace

bool installConsoleControlHandler() noexcept {
    return ::SetConsoleCtrlHandler(onConsoleControl, TRUE) != FALSE;
}

std::unique_ptr<ParentWatch> ParentWatch::open(unsigned long processId) {
    platform::win::UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId)));
    if (!process.valid())
        return nullptr;
    return std::make_unique<Win32ParentWatch>(std::move(process));
}

std::uint64_t steadyNanoseconds() noexcept {
    // The frequency is fixed while the system runs, so one query is enough.
    static const std::uint64_t frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return static_cast<std::uint64_t>(f.QuadPart);
    }();
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return counterToNanoseconds(static_cast<std::uint64_t>(counter.QuadPart), frequency);
}

std::uint64_t tickMilliseconds() noexcept {
    return ::GetTickCount64();
}

// A day is 86400000 ms, so sleeps capped by sleepMillisecondsFor fit in a DWORD.
void sleepMilliseconds(std::uint64_t ms) noexcept {
    ::Sleep(static_cast<DWORD>(ms));
}

namespace detail {

std::ptrdiff_t readStandardInput(char* buffer, std::size_t size) noexcept {
    DWORD got = 0;
    // A pipe whose writer has closed makes ReadFile fail; the command reader treats this -1 like
    // the end of input.
    if (!::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer, static_cast<DWORD>(size), &got, nullptr))
        return -1;
    return static_cast<std::ptrdiff_t>(got);
}

} // namespace detail
} // namespace zolte::helper
