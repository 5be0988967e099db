/*
 * Serves a fixed run of bytes to one reader over a named pipe, then disconnects so that the next
 * read fails. The constructor creates the pipe and the stop event before starting the thread, so
 * the path can be opened once construction returns. The thread waits for a reader or the stop
 * event; served() and the destructor both set that event and join, and the result is read only
 * after the join.
 */
#include "pipe_server.h"

#include <atomic>
#include <stdexcept>

namespace zolte::setup::testing {

FailingPipe::FailingPipe(std::string bytes) {
    static std::atomic<int> counter{0};
    m_path = L"\\\\.\\pipe\\zolte-setup-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(++counter);
    m_pipe = ::CreateNamedPipeW(m_path.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED,
                                PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
    m_stop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (m_pipe == INVALID_HANDLE_VALUE || !m_stop)
        throw std::runtime_error("cannot create the test pipe");
    m_server = std::thread([this, bytes = std::move(bytes)] {
        OVERLAPPED overlapped{};
        overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        BOOL connected = ::ConnectNamedPipe(m_pipe, &overlapped);
        if (!connected && ::GetLastError() == ERROR_IO_PENDING) {
            // If both are signalled the lower index wins, so a reader that has already connected
            // is still served after the stop event is set.
            const HANDLE waits[] = {overlapped.hEvent, m_stop};
            if (::WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
                DWORD ignored = 0;
                connected = ::GetOverlappedResult(m_pipe, &overlapped, &ignored, FALSE);
            } else {
                ::CancelIo(m_pipe);
            }
        } else if (!connected && ::GetLastError() == ERROR_PIPE_CONNECTED) {
            // A reader may open the pipe between its creation and ConnectNamedPipe; Windows
            // reports that as this error, though the connection stands.
            connected = TRUE;
        }
        if (connected) {
            OVERLAPPED write{};
            write.hEvent = overlapped.hEvent;
            ::ResetEvent(write.hEvent);
            DWORD written = 0;
            if (::WriteFile(m_pipe, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &write) ||
                ::GetLastError() == ERROR_IO_PENDING)
                ::GetOverlappedResult(m_pipe, &write, &written, TRUE);
            // Returns once the reader has taken everything; then the next read fails.
            ::FlushFileBuffers(m_pipe);
            m_served = written == bytes.size();
            ::DisconnectNamedPipe(m_pipe);
        }
        ::CloseHandle(overlapped.hEvent);
    });
}

FailingPipe::~FailingPipe() {
    ::SetEvent(m_stop);
    if (m_server.joinable())
        m_server.join();
    ::CloseHandle(m_pipe);
    ::CloseHandle(m_stop);
}

bool FailingPipe::served() {
    ::SetEvent(m_stop);
    // After one call the thread is no longer joinable, so a repeated call or the destructor skips
    // the join.
    if (m_server.joinable())
        m_server.join();
    return m_served;
}

} // namespace zolte::setup::testing
