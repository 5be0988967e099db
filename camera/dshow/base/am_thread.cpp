/*
 * Runs one worker thread that serves requests one at a time, using two events. CallWorker stores a
 * request, sets the manual-reset event and sleeps until a reply or the end of the thread wakes it.
 * The worker reads the request through GetRequest or CheckRequest and must call Reply to clear it.
 * Create has to succeed before CallWorker can do anything but fail.
 */
#include "base/am_thread.h"

namespace zolte::dshow {

CAMThread::CAMThread()
    : m_requestPosted(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    , m_replyReady(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

CAMThread::~CAMThread() {
    Close();
    if (m_requestPosted)
        ::CloseHandle(m_requestPosted);
    if (m_replyReady)
        ::CloseHandle(m_replyReady);
}

bool CAMThread::Create() {
    CAutoLock lock(&m_threadLock);
    // A worker that has ended still counts as existing until Close drops its handle.
    if (m_thread || !m_requestPosted || !m_replyReady)
        return false;
    m_thread = ::CreateThread(nullptr, 0, &CAMThread::Start, this, 0, nullptr);
    return m_thread != nullptr;
}

DWORD WINAPI CAMThread::Start(void* self) {
    return static_cast<CAMThread*>(self)->ThreadProc();
}

DWORD CAMThread::CallWorker(DWORD request) {
    CAutoLock lock(&m_callerLock);
    if (!ThreadExists())
        return static_cast<DWORD>(E_FAIL);
    m_request = request;
    ::SetEvent(m_requestPosted);
    // The worker may end without replying (it returns after EXIT); its end also answers the call.
    const HANDLE waits[] = {m_replyReady, m_thread};
    if (::WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0)
        return static_cast<DWORD>(E_FAIL);
    return m_result;
}

// Only waits: ThreadProc must already be returning, or be told to, or this blocks forever.
void CAMThread::Close() {
    CAutoLock lock(&m_threadLock);
    if (!m_thread)
        return;
    ::WaitForSingleObject(m_thread, INFINITE);
    ::CloseHandle(m_thread);
    m_thread = nullptr;
}

DWORD CAMThread::GetRequest() {
    ::WaitForSingleObject(m_requestPosted, INFINITE);
    return m_request;
}

bool CAMThread::CheckRequest(DWORD* request) {
    // The zero timeout makes this a poll. The event stays set, so a later GetRequest returns the
    // same request until Reply.
    if (::WaitForSingleObject(m_requestPosted, 0) != WAIT_OBJECT_0)
        return false;
    if (request)
        *request = m_request;
    return true;
}

void CAMThread::Reply(DWORD result) {
    // The result is stored and the request cleared before the caller wakes. Resetting afterwards
    // could erase the next request that the woken caller posts.
    m_result = result;
    ::ResetEvent(m_requestPosted);
    ::SetEvent(m_replyReady);
}

} // namespace zolte::dshow
