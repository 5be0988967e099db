#pragma once

#include <windows.h>

#include "base/critical_section.h"

namespace zolte::dshow {

// A worker thread driven by commands: a caller posts one request at a time and waits for the worker's
// reply. The request stays pending (visible to CheckRequest) until the worker replies to it.
class CAMThread {
public:
    CAMThread();
    virtual ~CAMThread();
    CAMThread(const CAMThread&) = delete;
    CAMThread& operator=(const CAMThread&) = delete;

    // Starts the worker; false when it already runs or cannot start.
    bool Create();
    // Posts `request` and waits for the reply; E_FAIL when no worker runs.
    DWORD CallWorker(DWORD request);
    // Waits for the worker to end and forgets it.
    void Close();
    [[nodiscard]] bool ThreadExists() const { return m_thread != nullptr; }

    // Worker side.
    DWORD GetRequest();
    bool CheckRequest(DWORD* request);
    void Reply(DWORD result);

protected:
    virtual DWORD ThreadProc() = 0;

private:
    static DWORD WINAPI Start(void* self);

    HANDLE m_thread = nullptr;
    HANDLE m_requestPosted; // manual reset: cleared by the reply
    HANDLE m_replyReady;    // auto reset
    DWORD m_request = 0;
    DWORD m_result = 0;
    CCritSec m_callerLock; // one caller at a time
    CCritSec m_threadLock;
};

} // namespace zolte::dshow
