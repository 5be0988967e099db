/*
 * Manages the two things an AM_MEDIA_TYPE can own: a format block in task memory and a reference
 * on pUnk. Copies go through CopyMediaType and releases through FreeMediaType, for the free
 * functions and CMediaType alike, so the ownership rules sit in those two. CopyMediaType
 * overwrites its target without freeing it, which is why Set resets first.
 */
#include "base/media_type.h"

#include <cstring>

namespace zolte::dshow {

void FreeMediaType(AM_MEDIA_TYPE& type) {
    if (type.pbFormat)
        ::CoTaskMemFree(type.pbFormat);
    type.pbFormat = nullptr;
    type.cbFormat = 0;
    if (type.pUnk)
        type.pUnk->Release();
    type.pUnk = nullptr;
}

HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source) {
    if (!target || !source)
        return E_POINTER;
    *target = *source;
    // The struct assignment also copied the source's pointer; clearing it keeps a failed
    // allocation from leaving one block with two owners.
    target->pbFormat = nullptr;
    target->cbFormat = 0;
    if (source->cbFormat && source->pbFormat) {
        target->pbFormat = static_cast<BYTE*>(::CoTaskMemAlloc(source->cbFormat));
        if (!target->pbFormat) {
            // No reference has been taken yet, so a later FreeMediaType must not find this pointer
            // and release it.
            target->pUnk = nullptr;
            return E_OUTOFMEMORY;
        }
        std::memcpy(target->pbFormat, source->pbFormat, source->cbFormat);
        target->cbFormat = source->cbFormat;
    }
    if (target->pUnk)
        target->pUnk->AddRef();
    return S_OK;
}

AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source) {
    auto* copy = static_cast<AM_MEDIA_TYPE*>(::CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
    if (!copy)
        return nullptr;
    if (FAILED(CopyMediaType(copy, source))) {
        ::CoTaskMemFree(copy);
        return nullptr;
    }
    return copy;
}

void DeleteMediaType(AM_MEDIA_TYPE* type) {
    if (!type)
        return;
    FreeMediaType(*type);
    ::CoTaskMemFree(type);
}

CMediaType::CMediaType()
    : AM_MEDIA_TYPE{} {}

CMediaType::~CMediaType() {
    FreeMediaType(*this);
}

HRESULT CMediaType::Set(const AM_MEDIA_TYPE& source) {
    // Resetting first would free the very block that is to be copied.
    if (&source == this)
        return S_OK;
    Reset();
    const HRESULT hr = CopyMediaType(this, &source);
    if (FAILED(hr))
        Reset();
    return hr;
}

void CMediaType::Reset() {
    FreeMediaType(*this);
    static_cast<AM_MEDIA_TYPE&>(*this) = AM_MEDIA_TYPE{};
}

BYTE* CMediaType::AllocFormatBuffer(ULONG size) {
    // Allocated before the old block goes, so a failure leaves the current format untouched.
    BYTE* block = static_cast<BYTE*>(::CoTaskMemAlloc(size));
    if (!block)
        return nullptr;
    std::memset(block, 0, size);
    if (pbFormat)
        ::CoTaskMemFree(pbFormat);
    pbFormat = block;
    cbFormat = size;
    return block;
}

bool CMediaType::MatchesPartial(const AM_MEDIA_TYPE& partial) const {
    const auto matches = [](const GUID& wanted, const GUID& mine) {
        return wanted == GUID_NULL || wanted == mine;
    };
    return matches(partial.majortype, majortype) && matches(partial.subtype, subtype) &&
           matches(partial.formattype, formattype);
}

} // namespace zolte::dshow
