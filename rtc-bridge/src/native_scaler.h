#pragma once

#include <cstdint>
#include <memory>

namespace zolte {

// The system's accelerated scaler (Direct2D over an imaging bitmap on Windows, libyuv elsewhere),
// created and used on the writer thread only. Same contract as SoftwareScale with a 5 percent crop
// limit, except that alpha is left as the scaler leaves it: the writer makes it opaque while it copies
// the frame into the region. A false result sends the frame to the software path.
class NativeScaler {
public:
    // Null when the system offers none.
    static std::unique_ptr<NativeScaler> create();
    virtual ~NativeScaler() = default;
    [[nodiscard]] virtual bool scale(const std::uint8_t* src, int w, int h, int rotation, std::uint8_t* dst,
                                     int ow, int oh) = 0;
};

} // namespace zolte
