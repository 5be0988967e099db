// The reader against the real producer of the region: the bridge's output writer.

#include "virtual_output_writer.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include <zolte/shared_frame_reader.h>

namespace zolte {
namespace {

using namespace std::chrono_literals;

// Runs the real writer and reader against each other. A feeding thread submits one coloured
// picture again and again while the test polls until a frame is taken, compares it pixel by pixel,
// then stops the writer and checks that its closing black frame is not handed over as a picture.
TEST(SharedFrameReaderWithBridge, SeesTheWritersFramesAndItsBlack) {
    constexpr int kWidth = 1280, kHeight = 720;
    VirtualOutputWriter writer;
    ASSERT_TRUE(writer.Start(kWidth, kHeight));
    std::vector<std::uint8_t> picture(kWidth * kHeight * 4);
    for (std::size_t i = 0; i < picture.size(); i += 4) {
        picture[i] = 0x20;
        picture[i + 1] = 0x80;
        picture[i + 2] = 0xE0;
        picture[i + 3] = 0xFF;
    }
    std::atomic<bool> stop{false};
    std::thread feed([&] {
        // Submitting repeatedly lets a reader that attaches late still meet a frame.
        while (!stop.load()) {
            (void)writer.Submit(picture.data(), kWidth, kHeight, kWidth * 4, 0, writer.generation());
            std::this_thread::sleep_for(20ms);
        }
    });

    SharedFrameReader reader;
    std::vector<std::byte> front;
    const auto copy = [&](const RegionFrame& frame) {
        // Copies the pixels during the callback, so the comparison below does not depend on the
        // shared region.
        front.assign(frame.pixels, frame.pixels + frame.payloadSize);
        return true;
    };
    bool fresh = false;
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         !fresh && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(5ms))
        fresh = reader.Poll(copy) == PollResult::Taken;
    // The thread is joined before the next ASSERT, since leaving the test with it still joinable
    // would end the program.
    stop = true;
    feed.join();
    ASSERT_TRUE(fresh);
    ASSERT_EQ(reader.width(), 1280u);
    ASSERT_EQ(reader.height(), 720u);
    ASSERT_EQ(front.size(), picture.size());
    // The fourth byte of each pixel is not compared.
    for (std::size_t i = 0; i < picture.size(); i += 4)
        ASSERT_EQ((std::array{front[i], front[i + 1], front[i + 2]}),
                  (std::array{std::byte{0x20}, std::byte{0x80}, std::byte{0xE0}}))
            << "pixel " << i / 4;

    writer.StopThread(); // the writer's last frame is black
    EXPECT_EQ(reader.Poll(copy), PollResult::None);
    EXPECT_EQ(reader.frameTick(), 0u);
}

} // namespace
} // namespace zolte
