/*
 * Declares an in-memory sensor profile and the collection that holds such profiles, both used
 * through their COM interfaces. A profile is built from its id and added to a collection, which
 * then finds it again by index or by id.
 */
#pragma once

#include <string>
#include <vector>
#include <zolte/com/com_ptr.h>
#include <zolte/com/implements.h>
#include <zolte/winsdk/sensor_profile.h>

namespace zolte::standin {

// A sensor profile that keeps its id and records each filter it is given.
class SensorProfile final : public com::Implements<IMFSensorProfile> {
public:
    explicit SensorProfile(const SENSORPROFILEID& id)
        : m_id(id) {}

    HRESULT STDMETHODCALLTYPE GetProfileId(SENSORPROFILEID* id) noexcept override;
    HRESULT STDMETHODCALLTYPE AddProfileFilter(UINT32 streamId, LPCWSTR filter) noexcept override;
    HRESULT STDMETHODCALLTYPE IsMediaTypeSupported(UINT32 streamId, IMFMediaType* type,
                                                   BOOL* supported) noexcept override;
    HRESULT STDMETHODCALLTYPE AddBlockedControl(LPCWSTR control) noexcept override;

private:
    // Set by the constructor and not changed afterwards; each filter line in the log names it.
    SENSORPROFILEID m_id;
};

class SensorProfileCollection final : public com::Implements<IMFSensorProfileCollection> {
public:
    DWORD STDMETHODCALLTYPE GetProfileCount() noexcept override;
    HRESULT STDMETHODCALLTYPE GetProfile(DWORD index, IMFSensorProfile** profile) noexcept override;
    HRESULT STDMETHODCALLTYPE AddProfile(IMFSensorProfile* profile) noexcept override;
    HRESULT STDMETHODCALLTYPE FindProfile(SENSORPROFILEID* id, IMFSensorProfile** profile) noexcept override;
    void STDMETHODCALLTYPE RemoveProfileByIndex(DWORD index) noexcept override;
    void STDMETHODCALLTYPE RemoveProfile(SENSORPROFILEID* id) noexcept override;

private:
    // Kept in the order added, which gives the index. A removal shifts the entries behind it, so
    // an index is good only until then.
    std::vector<com::ComPtr<IMFSensorProfile>> m_profiles;
};

} // namespace zolte::standin
