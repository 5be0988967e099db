#pragma once

#include "frame_memory.h"

#include <cstdint>

namespace zolte::rtc_standin {

// An RGBA picture with rows `stride` bytes apart.
struct Picture {
    int width = 0;
    int height = 0;
    int stride = 0;
    FrameBytes bytes;

    void resize(int w, int h, int rowPadding = 0);
};

// The camera's moving test picture: colour bars sliding sideways and a white square crossing them.
void drawTestPattern(Picture& out, std::uint64_t frameIndex);
// The AI peer's answer: the camera picture in inverted colours inside a magenta frame, resized to
// the size of `out` (nearest sample).
void drawAiTransform(const Picture& in, Picture& out);
// Planar 4:2:0 (BT.601, limited range) for observers that prefer it; sides rounded up to even.
struct PlanarPicture {
    int width = 0;
    int height = 0;
    FrameBytes y, u, v;
};
void toI420(const Picture& in, PlanarPicture& out);

} // namespace zolte::rtc_standin
