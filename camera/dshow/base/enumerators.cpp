/*
 * Supplies the item lookups behind the pin and media type enumerators: each yields S_OK with an
 * item the enumerator must hand on or discard.
 */
#include "base/enumerators.h"

namespace zolte::dshow {

HRESULT PinItems::Fetch(CBaseFilter* filter, ULONG position, IPin** pin) {
    if (position >= static_cast<ULONG>(filter->GetPinCount()))
        return S_FALSE;
    CBasePin* found = filter->GetPin(static_cast<int>(position));
    if (!found)
        return S_FALSE;
    found->AddRef();
    *pin = found;
    return S_OK;
}

HRESULT MediaTypeItems::Fetch(CBasePin* pin, ULONG position, AM_MEDIA_TYPE** type) {
    CMediaType candidate;
    const HRESULT hr = pin->GetMediaType(static_cast<int>(position), &candidate);
    // Success codes other than S_OK, such as VFW_S_NO_MORE_ITEMS, become S_FALSE and end the walk.
    if (hr != S_OK)
        return FAILED(hr) ? hr : S_FALSE;
    *type = CreateMediaType(&candidate);
    return *type ? S_OK : E_OUTOFMEMORY;
}

} // namespace zolte::dshow
