#pragma once

#include <mfobjects.h>
#include <mutex>
#include <zolte/com/com_ptr.h>
#include <zolte/com/failure.h>

namespace winrt::WindowsSample::implementation {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor" // COM interfaces: destroyed through Release only

// The four IMFMediaEventGenerator methods of `Interface` over the event queue of `Derived` (the source
// or the stream), each under Derived's lock after its guard. GetEvent alone lets go of the lock before it
// waits on the queue. Derived provides `m_lock`, `guard()` and `m_eventQueue` to this class.
template <class Derived, class Interface> class EventQueueForwarder : public Interface {
public:
    HRESULT STDMETHODCALLTYPE GetEvent(DWORD flags, IMFMediaEvent** event) noexcept override {
        zolte::com::ComPtr<IMFMediaEventQueue> queue;
        {
            std::lock_guard lock(self().m_lock);
            ZOLTE_RETURN_IF_FAILED(self().guard());
            queue = self().m_eventQueue;
        }
        // May block until an event arrives: never while holding the lock.
        return queue->GetEvent(flags, event);
    }

    HRESULT STDMETHODCALLTYPE BeginGetEvent(IMFAsyncCallback* callback, IUnknown* state) noexcept override {
        std::lock_guard lock(self().m_lock);
        ZOLTE_RETURN_IF_FAILED(self().guard());
        ZOLTE_RETURN_HR(self().m_eventQueue->BeginGetEvent(callback, state));
    }

    HRESULT STDMETHODCALLTYPE EndGetEvent(IMFAsyncResult* result, IMFMediaEvent** event) noexcept override {
        std::lock_guard lock(self().m_lock);
        ZOLTE_RETURN_IF_FAILED(self().guard());
        ZOLTE_RETURN_HR(self().m_eventQueue->EndGetEvent(result, event));
    }

    HRESULT STDMETHODCALLTYPE QueueEvent(MediaEventType type, REFGUID extendedType, HRESULT status,
                                         const PROPVARIANT* value) noexcept override {
        std::lock_guard lock(self().m_lock);
        ZOLTE_RETURN_IF_FAILED(self().guard());
        ZOLTE_RETURN_HR(self().m_eventQueue->QueueEventParamVar(type, extendedType, status, value));
    }

protected:
    EventQueueForwarder() = default;
    ~EventQueueForwarder() = default;

private:
    Derived& self() noexcept { return static_cast<Derived&>(*this); }
};

#pragma GCC diagnostic pop

} // namespace winrt::WindowsSample::implementation
