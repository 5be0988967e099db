/*
 * Keeps the list of a source filter's streams, whose order is the pin numbering. Streams enter and
 * leave through AddPin and RemovePin, called from their own constructor and destructor, and these
 * methods and the lookups share the filter's state lock.
 */
#include "base/source.h"

#include "base/source_stream.h"

#include <algorithm>
#include <new>

namespace zolte::dshow {

CSource::CSource(const wchar_t* objectName, IUnknown* outer, const CLSID& clsid, HRESULT*)
    : CBaseFilter(objectName, outer, &m_stateLockStorage, clsid) {}

CSource::~CSource() {
    // Each stream removes itself from the list as it goes.
    while (!m_pins.empty())
        delete m_pins.back();
}

int CSource::GetPinCount() {
    CAutoLock lock(m_stateLock);
    return static_cast<int>(m_pins.size());
}

CBasePin* CSource::GetPin(int index) {
    CAutoLock lock(m_stateLock);
    if (index < 0 || index >= static_cast<int>(m_pins.size()))
        return nullptr;
    // No reference is added here; PinItems::Fetch takes its own.
    return m_pins[static_cast<std::size_t>(index)];
}

HRESULT CSource::AddPin(CSourceStream* pin) try {
    CAutoLock lock(m_stateLock);
    m_pins.push_back(pin);
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

HRESULT CSource::RemovePin(CSourceStream* pin) {
    CAutoLock lock(m_stateLock);
    const auto it = std::find(m_pins.begin(), m_pins.end(), pin);
    if (it == m_pins.end())
        return S_FALSE;
    // Later pins move down by one: after removing pin 0, the former pin 1 answers to index 0.
    m_pins.erase(it);
    return S_OK;
}

} // namespace zolte::dshow
