/*
 * Translates the probe/commit control between its fields and the little-endian bytes sent over
 * USB. deserialize() accepts three stages of the structure, ending at bytes 26, 34 and 48, and
 * fills the fields of each stage that arrived whole; serialize() writes the same fields at the
 * same offsets. An offset changed in one must change in the other.
 */
#include "usbferry/uvc/probe_commit_control.h"

#include "detail/byte_order.h"

namespace usbferry {

using namespace detail;

void ProbeCommitControl::deserialize(const std::vector<std::uint8_t>& bytes) {
    // Too short for even the first stage: no field changes.
    if (bytes.size() < 26)
        return;
    const std::uint8_t* p = bytes.data();
    bmHint = get_le16(p);
    bFormatIndex = p[2];
    bFrameIndex = p[3];
    dwFrameInterval = get_le32(p + 4);
    wKeyFrameRate = get_le16(p + 8);
    wPFrameRate = get_le16(p + 10);
    wCompQuality = get_le16(p + 12);
    wCompWindowSize = get_le16(p + 14);
    wDelay = get_le16(p + 16);
    dwMaxVideoFrameSize = get_le32(p + 18);
    dwMaxPayloadTransferSize = get_le32(p + 22);
    // Fields beyond the last whole stage keep their earlier values; a 30-byte input stops here
    // with dwClockFrequency unchanged although its bytes arrived.
    if (bytes.size() < 34)
        return;
    dwClockFrequency = get_le32(p + 26);
    bmFramingInfo = p[30];
    bPreferedVersion = p[31];
    bMinVersion = p[32];
    bMaxVersion = p[33];
    if (bytes.size() < 48)
        return;
    bUsage = p[34];
    bBitDepthLuma = p[35];
    bmSettings = p[36];
    bMaxNumberOfRefFramesPlus1 = p[37];
    bmRateControlModes = get_le16(p + 38);
    bmLayoutPerStream = get_le64(p + 40);
}

std::array<std::uint8_t, ProbeCommitControl::size> ProbeCommitControl::serialize() const {
    std::array<std::uint8_t, size> out{};
    std::uint8_t* p = out.data();
    put_le16(p, bmHint);
    p[2] = bFormatIndex;
    p[3] = bFrameIndex;
    put_le32(p + 4, dwFrameInterval);
    put_le16(p + 8, wKeyFrameRate);
    put_le16(p + 10, wPFrameRate);
    put_le16(p + 12, wCompQuality);
    put_le16(p + 14, wCompWindowSize);
    put_le16(p + 16, wDelay);
    put_le32(p + 18, dwMaxVideoFrameSize);
    put_le32(p + 22, dwMaxPayloadTransferSize);
    put_le32(p + 26, dwClockFrequency);
    p[30] = bmFramingInfo;
    p[31] = bPreferedVersion;
    p[32] = bMinVersion;
    p[33] = bMaxVersion;
    p[34] = bUsage;
    p[35] = bBitDepthLuma;
    p[36] = bmSettings;
    p[37] = bMaxNumberOfRefFramesPlus1;
    put_le16(p + 38, bmRateControlModes);
    put_le64(p + 40, bmLayoutPerStream);
    return out;
}

// Zeroes the fields at offsets 34 to 47; serialize() still emits those bytes, as zeros.
void ProbeCommitControl::clear_uvc15_fields() {
    bUsage = 0;
    bBitDepthLuma = 0;
    bmSettings = 0;
    bMaxNumberOfRefFramesPlus1 = 0;
    bmRateControlModes = 0;
    bmLayoutPerStream = 0;
}

} // namespace usbferry
