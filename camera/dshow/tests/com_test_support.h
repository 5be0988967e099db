#pragma once

#include <windows.h>

#include "base/media_type.h"

#include <gtest/gtest.h>

namespace zolte::dshow::test {

// Every COM test runs in the multithreaded apartment, as a capture application's worker would.
class ComTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override { ::CoUninitialize(); }
};

inline const VIDEOINFOHEADER& VideoInfo(const AM_MEDIA_TYPE& type) {
    return *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
}

// Owns a task-memory media type handed out by the filter.
struct OwnedMediaType {
    AM_MEDIA_TYPE* type = nullptr;
    ~OwnedMediaType() { DeleteMediaType(type); }
    AM_MEDIA_TYPE* operator->() const { return type; }
};

} // namespace zolte::dshow::test
