#pragma once

#include <array>
#include <cstdint>
#include <guiddef.h>
#include <zolte/camera_contract.h>

namespace zolte::mf {

// What differs between the four builds of the source module.
struct BuildProfile {
    CameraOrientation orientation;
    std::uint32_t width;
    std::uint32_t height;
    Guid classId;
    std::uint32_t nv12Bitrate;  // bits per second at 30 frames a second
    std::uint32_t rgb32Bitrate; // bits per second at 30 frames a second
};

// Indexed by CameraOrientation.
inline constexpr std::array<BuildProfile, 4> kBuildProfiles{{
    {CameraOrientation::Landscape, 1280, 720, kMfLandscapeClassId, 331776000, 884736000},
    {CameraOrientation::Portrait, 720, 1280, kMfPortraitClassId, 331776000, 884736000},
    {CameraOrientation::Landscape43, 960, 720, kMfLandscape43ClassId, 248832000, 663552000},
    {CameraOrientation::Portrait34, 720, 960, kMfPortrait34ClassId, 248832000, 663552000},
}};

[[nodiscard]] constexpr bool consistent(const BuildProfile& p) {
    const OrientationInfo& o = orientationInfo(p.orientation);
    return o.width == p.width && o.height == p.height && o.mfSourceClassId == p.classId &&
           std::uint64_t{p.nv12Bitrate} == std::uint64_t{p.width} * p.height * 12 * 30 &&
           std::uint64_t{p.rgb32Bitrate} == std::uint64_t{p.width} * p.height * 32 * 30 && p.width % 2 == 0 &&
           p.height % 2 == 0;
}
static_assert(consistent(kBuildProfiles[0]) && consistent(kBuildProfiles[1]) &&
              consistent(kBuildProfiles[2]) && consistent(kBuildProfiles[3]));

// The profile of the module being built; each module defines it once.
[[nodiscard]] const BuildProfile& thisBuild() noexcept;

[[nodiscard]] inline GUID classIdOf(const BuildProfile& profile) noexcept {
    return profile.classId.as<GUID>();
}

} // namespace zolte::mf
