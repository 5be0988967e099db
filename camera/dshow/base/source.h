#pragma once

#include "base/base_filter.h"

#include <vector>

namespace zolte::dshow {

class CSourceStream;

// A source filter: owns its output streams (which join it as they are constructed) and starts and stops
// their worker threads with the filter's state.
class CSource : public CBaseFilter {
public:
    CSource(const wchar_t* objectName, IUnknown* outer, const CLSID& clsid, HRESULT* phr);
    ~CSource() override;

    int GetPinCount() override;
    CBasePin* GetPin(int index) override;

    // Called by stream constructors and destructors.
    HRESULT AddPin(CSourceStream* pin);
    HRESULT RemovePin(CSourceStream* pin);

protected:
    CCritSec m_stateLockStorage;

private:
    std::vector<CSourceStream*> m_pins;
};

} // namespace zolte::dshow
