/*
 * Picks the picture size that decides, then sorts it by shape. A live session's output wins only
 * when it matches an entry of `kOrientations` exactly; otherwise the captured size does, after any
 * quarter turn.
 */
#include "orientation_choice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

bool isCameraSize(Size size) {
    return std::any_of(zolte::kOrientations.begin(), zolte::kOrientations.end(), [&](const auto& info) {
        return static_cast<std::uint32_t>(size.width) == info.width &&
               static_cast<std::uint32_t>(size.height) == info.height;
    });
}

// Within 8 % of the short side from an exact 4:3, the picture counts as 4:3.
bool isFourByThree(Size size) {
    const std::int64_t shortSide = std::min(size.width, size.height);
    const std::int64_t longSide = std::max(size.width, size.height);
    // Both sides are scaled so the test needs no division: with a short side of 480, long sides
    // from 628 to 652 pass, while 1280x720 gives 96000 against 5760 and fails.
    return 100 * std::llabs(3 * longSide - 4 * shortSide) <= 8 * shortSide;
}

} // namespace

std::optional<zolte::CameraOrientation> systemCameraOrientation(const QJsonObject& snapshot, bool live) {
    const Size source{snapshot.value("sourceWidth").toInt(), snapshot.value("sourceHeight").toInt()};
    const Size output{snapshot.value("outputWidth").toInt(), snapshot.value("outputHeight").toInt()};

    Size picture = source;
    if (live && isCameraSize(output)) {
        picture = output;
    } else if (const int rotation = snapshot.value("systemRequestedRotation").toInt();
               rotation == 90 || rotation == 270) {
        // A quarter turn swaps the sides: 1280x720 at 90 becomes 720x1280 and so Portrait; 0 and
        // 180 leave the shape alone.
        picture = {source.height, source.width};
    }
    if (picture.width <= 0 || picture.height <= 0)
        return std::nullopt;

    // A square picture counts as lying (landscape).
    const bool upright = picture.width < picture.height;
    if (isFourByThree(picture))
        return upright ? zolte::CameraOrientation::Portrait34 : zolte::CameraOrientation::Landscape43;
    return upright ? zolte::CameraOrientation::Portrait : zolte::CameraOrientation::Landscape;
}
