// The reader's own checks of the region it opens: a region another process made so that reading it
// faults, or cut short under the reader, gives no frame and never ends the reader's process.

#include <gtest/gtest.h>
#include <zolte/camera_contract.h>
#include <zolte/platform/tick.h>
#include <zolte/shared_frame_reader.h>
#include <zolte/tools/frame_region_writer.h>

#ifdef _WIN32
#include <windows.h>

#include <string>
#include <zolte/platform/win/unique_handle.h>
#else
#include <unistd.h>
#include <zolte/platform/named_object.h>
#endif

namespace zolte {
namespace {

// An owner that takes any frame it is offered, as the camera paths' conversions do.
PollResult poll(SharedFrameReader& reader) {
    return reader.Poll([](const RegionFrame&) { return true; });
}

#ifdef _WIN32
// A section of the region's name and size whose pages are only reserved: the reader would fault on
// the first header word; it refuses the section instead, and so does a writer.
TEST(RegionOpen, ASectionOfReservedPagesIsRefused) {
    const std::wstring name(kSharedFrameRegionNameW);
    platform::win::UniqueHandle reserved(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr,
                                                              PAGE_READWRITE | SEC_RESERVE, 0,
                                                              kSharedFrameRegionSize, name.c_str()));
    ASSERT_TRUE(reserved.valid());
    SharedFrameReader reader;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(poll(reader), PollResult::None);
    EXPECT_FALSE(reader.seen());
    EXPECT_EQ(tools::FrameRegionWriter::create(), nullptr) << "the writer does not take it over either";
}
#else
TEST(RegionOpen, ARegionCutShortUnderTheReaderGivesNoFrame) {
    auto writer = tools::FrameRegionWriter::create();
    ASSERT_NE(writer, nullptr);
    SharedFrameReader reader;
    writer->publishSolid(1280, 720, 0xFFFFFFFF, platform::monotonicMilliseconds());
    ASSERT_EQ(poll(reader), PollResult::Taken);
    ASSERT_EQ(::truncate(platform::namedObjectFile(kSharedFrameRegionName, "section").c_str(), 4096), 0);
    writer->publishSolid(1280, 720, 0xFFFFFFFF, platform::monotonicMilliseconds());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(poll(reader), PollResult::None);
}
#endif

} // namespace
} // namespace zolte
