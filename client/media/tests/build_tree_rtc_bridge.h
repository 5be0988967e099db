#pragma once

#include "native_rtc_bridge.h"

// Where the build's own test programs look for the bridge: beside the program as installed, else where
// the build made it. Only test programs carry the build's path; the shipped program looks beside itself.
[[nodiscard]] QStringList buildTreeRtcBridgeFiles();
[[nodiscard]] std::shared_ptr<RtcBridge> buildTreeRtcBridge();
