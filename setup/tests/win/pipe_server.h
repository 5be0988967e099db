#pragma once

#include <windows.h>

#include <string>
#include <thread>

namespace zolte::setup::testing {

// A named pipe that hands a reader some bytes and then fails the next read: after the bytes are taken the
// server disconnects, which the reader's ReadFile reports as ERROR_PIPE_NOT_CONNECTED, a real read error in
// the middle of the "file" (unlike ERROR_BROKEN_PIPE, which a closed writer gives).
class FailingPipe {
public:
    explicit FailingPipe(std::string bytes);
    ~FailingPipe();
    FailingPipe(const FailingPipe&) = delete;
    FailingPipe& operator=(const FailingPipe&) = delete;

    [[nodiscard]] const std::wstring& path() const { return m_path; }
    // True once a reader connected and took the bytes.
    [[nodiscard]] bool served();

private:
    std::wstring m_path;
    HANDLE m_pipe = INVALID_HANDLE_VALUE;
    HANDLE m_stop = nullptr;
    bool m_served = false;
    std::thread m_server;
};

} // namespace zolte::setup::testing
