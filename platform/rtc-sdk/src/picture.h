#pragma once

#include "frame_pool.h"

#include <cstdint>

namespace zolte::rtc_standin {

// An RGBA picture with rows `stride` bytes apart. Copies share the memory (see FrameBuffer).
struct Picture {
    int width = 0;
    int height = 0;
    int stride = 0;
    FrameBuffer bytes;

    // Memory of its own from the stand-in's pool for a `w` x `h` picture, contents left as they were.
    void allocate(int w, int h, int rowPadding = 0);
};

// The camera's moving test picture: colour bars sliding sideways and a white square crossing them.
void drawTestPattern(Picture& out, std::uint64_t frameIndex);
// The AI peer's answer: the camera picture in inverted colours inside a magenta frame, resized to
// the size of `out` (nearest sample); the row padding is zeroed.
void drawAiTransform(const Picture& in, Picture& out);
// Planar 4:2:0 (BT.601, limited range) for observers that prefer it; sides rounded up to even.
struct PlanarPicture {
    int width = 0;
    int height = 0;
    FrameBuffer y, u, v;
};
void toI420(const Picture& in, PlanarPicture& out);

} // namespace zolte::rtc_standin
