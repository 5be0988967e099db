/*
 * Implements sensor profiles and an ordered collection of them in memory. A filter is only logged,
 * and any media type or blocked control is accepted, so a profile restricts nothing. The
 * collection compares ids through each entry's own GetProfileId, so it can hold any
 * IMFSensorProfile, not just the class defined here.
 */
#include "sensor_profile.h"

#include "recorder.h"

namespace zolte::standin {
namespace {
bool sameId(const SENSORPROFILEID& a, const SENSORPROFILEID& b) {
    return a.Type == b.Type && a.Index == b.Index;
}
} // namespace

HRESULT SensorProfile::GetProfileId(SENSORPROFILEID* id) noexcept {
    if (!id)
        return E_POINTER;
    *id = m_id;
    return S_OK;
}

HRESULT SensorProfile::AddProfileFilter(UINT32 streamId, LPCWSTR filter) noexcept try {
    if (!filter)
        return E_INVALIDARG;
    // record swallows its own failures, so only building this text can lead to E_OUTOFMEMORY.
    record(L"profile " + guidString(m_id.Type) + L" " + std::to_wstring(m_id.Index) + L" filter " +
           std::to_wstring(streamId) + L" " + filter);
    return S_OK;
} catch (...) {
    return E_OUTOFMEMORY;
}

HRESULT SensorProfile::IsMediaTypeSupported(UINT32, IMFMediaType*, BOOL* supported) noexcept {
    if (!supported)
        return E_POINTER;
    *supported = TRUE;
    return S_OK;
}

HRESULT SensorProfile::AddBlockedControl(LPCWSTR) noexcept {
    return S_OK;
}

DWORD SensorProfileCollection::GetProfileCount() noexcept {
    return static_cast<DWORD>(m_profiles.size());
}

HRESULT SensorProfileCollection::GetProfile(DWORD index, IMFSensorProfile** profile) noexcept {
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    // The out pointer is already null here, so a bad index leaves the caller nothing to release.
    if (index >= m_profiles.size())
        return E_INVALIDARG;
    return m_profiles[index].copyTo(profile);
}

HRESULT SensorProfileCollection::AddProfile(IMFSensorProfile* profile) noexcept try {
    if (!profile)
        return E_INVALIDARG;
    // An id may be added twice: FindProfile then returns the earlier entry, and RemoveProfile
    // erases both.
    m_profiles.emplace_back(profile);
    return S_OK;
} catch (...) {
    return E_OUTOFMEMORY;
}

HRESULT SensorProfileCollection::FindProfile(SENSORPROFILEID* id, IMFSensorProfile** profile) noexcept {
    if (!id || !profile)
        return E_POINTER;
    *profile = nullptr;
    for (const auto& candidate : m_profiles) {
        SENSORPROFILEID candidateId{};
        if (SUCCEEDED(candidate->GetProfileId(&candidateId)) && sameId(candidateId, *id))
            return candidate.copyTo(profile);
    }
    return E_INVALIDARG;
}

// Later profiles move down one place: with three held, removing index 0 turns the old 1 and 2 into
// 0 and 1. An index past the end changes nothing.
void SensorProfileCollection::RemoveProfileByIndex(DWORD index) noexcept {
    if (index < m_profiles.size())
        m_profiles.erase(m_profiles.begin() + index);
}

void SensorProfileCollection::RemoveProfile(SENSORPROFILEID* id) noexcept {
    if (!id)
        return;
    std::erase_if(m_profiles, [&](const auto& candidate) {
        SENSORPROFILEID candidateId{};
        return SUCCEEDED(candidate->GetProfileId(&candidateId)) && sameId(candidateId, *id);
    });
}

} // namespace zolte::standin
