#pragma once

#include <string>
#include <zolte/com/attributes_forwarder.h>
#include <zolte/com/com_ptr.h>
#include <zolte/com/implements.h>
#include <zolte/winsdk/mf_virtual_camera.h>

namespace zolte::standin {

// A virtual camera that records each call. Started with ZOLTE_MF_STANDIN_SOURCE naming a ZolteMf module,
// it also activates the camera's source from its attributes and requests one sample, as the Frame Server
// would when an application opens the camera, and records the outcome.
class VirtualCamera final
    : public com::Implements<com::Chain<com::AttributesForwarder<VirtualCamera, IMFVirtualCamera>,
                                        IMFVirtualCamera, IMFAttributes>> {
public:
    VirtualCamera(const GUID& sourceClassId, IMFAttributes* store)
        : m_sourceClassId(sourceClassId)
        , m_store(store) {}
    ~VirtualCamera() override;

    // Hands out the member's pointer with no reference added here; m_store is what keeps the store
    // alive, so the pointer should not outlast the camera.
    HRESULT attributeStore(IMFAttributes** store) noexcept {
        *store = m_store.get();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE AddDeviceSourceInfo(LPCWSTR info) noexcept override;
    HRESULT STDMETHODCALLTYPE AddProperty(const DEVPROPKEY* key, DEVPROPTYPE type, const BYTE* data,
                                          ULONG size) noexcept override;
    HRESULT STDMETHODCALLTYPE AddRegistryEntry(LPCWSTR name, LPCWSTR subkey, DWORD type, const BYTE* data,
                                               ULONG size) noexcept override;
    HRESULT STDMETHODCALLTYPE Start(IMFAsyncCallback* callback) noexcept override;
    HRESULT STDMETHODCALLTYPE Stop() noexcept override;
    HRESULT STDMETHODCALLTYPE Remove() noexcept override;
    HRESULT STDMETHODCALLTYPE GetMediaSource(IMFMediaSource** source) noexcept override;
    HRESULT STDMETHODCALLTYPE SendCameraProperty(REFGUID set, ULONG id, ULONG flags, void* payload,
                                                 ULONG payloadLength, void* data, ULONG dataLength,
                                                 ULONG* written) noexcept override;
    HRESULT STDMETHODCALLTYPE CreateSyncEvent(REFGUID set, ULONG id, ULONG flags, HANDLE event,
                                              IMFCameraSyncObject** object) noexcept override;
    HRESULT STDMETHODCALLTYPE CreateSyncSemaphore(REFGUID set, ULONG id, ULONG flags, HANDLE semaphore,
                                                  LONG adjustment,
                                                  IMFCameraSyncObject** object) noexcept override;
    HRESULT STDMETHODCALLTYPE Shutdown() noexcept override;

private:
    // Runs inside Start, which therefore returns only after the sample has come or a step has
    // failed.
    void activateSourceOnce() noexcept;

    GUID m_sourceClassId;
    // The creator's own store rather than a copy of its values, so a change made there before
    // Start shows in the log.
    com::ComPtr<IMFAttributes> m_store;
};

} // namespace zolte::standin
