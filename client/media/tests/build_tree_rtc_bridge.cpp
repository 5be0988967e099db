/*
 * Hands the loader two candidate files, the installed one listed before the build's.
 */
#include "build_tree_rtc_bridge.h"

QStringList buildTreeRtcBridgeFiles() {
    return {rtcBridgeBesideProgram(), QStringLiteral(ZOLTE_RTC_BRIDGE_BUILD_FILE)};
}

std::shared_ptr<RtcBridge> buildTreeRtcBridge() {
    return nativeRtcBridge(buildTreeRtcBridgeFiles());
}
