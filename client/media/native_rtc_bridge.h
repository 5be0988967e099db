#pragma once

#include "rtc_bridge.h"

#include <QString>
#include <QStringList>

// The bridge library's place in the installed layout: beside the program.
[[nodiscard]] QString rtcBridgeBesideProgram();

// The bridge loaded from the first of `libraryFiles` that exists, the first time an engine is made (the
// live page asks for one), not with the program. The shipped program passes only the place beside itself.
[[nodiscard]] std::shared_ptr<RtcBridge> nativeRtcBridge(QStringList libraryFiles);
