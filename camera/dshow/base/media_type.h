#pragma once

#include <windows.h>
// windows.h first: the DirectShow headers rely on its types.
#include <dshow.h>

namespace zolte::dshow {

// Frees what a media type owns (format block, pUnk) and leaves it empty; the struct itself stays.
void FreeMediaType(AM_MEDIA_TYPE& type);
// Deep copy into an empty `target`; E_OUTOFMEMORY leaves `target` empty.
[[nodiscard]] HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);
// A task-memory copy that the caller frees with DeleteMediaType; null when out of memory.
[[nodiscard]] AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source);
void DeleteMediaType(AM_MEDIA_TYPE* type);

// An owning AM_MEDIA_TYPE: the format block lives in task memory, as COM callers expect.
class CMediaType : public AM_MEDIA_TYPE {
public:
    CMediaType();
    ~CMediaType();
    CMediaType(const CMediaType&) = delete;
    CMediaType& operator=(const CMediaType&) = delete;

    // Replaces this type by a deep copy of `source`; E_OUTOFMEMORY leaves it empty.
    [[nodiscard]] HRESULT Set(const AM_MEDIA_TYPE& source);
    void Reset();
    // A zeroed format block of `size` bytes, replacing any old one; null when out of memory.
    BYTE* AllocFormatBuffer(ULONG size);
    [[nodiscard]] bool IsValid() const { return majortype != GUID_NULL; }
    // True when every field that `partial` names (non-null GUIDs) matches.
    [[nodiscard]] bool MatchesPartial(const AM_MEDIA_TYPE& partial) const;
};

} // namespace zolte::dshow
