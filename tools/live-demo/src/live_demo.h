#pragma once

#include "demo_options.h"

#include <ostream>

namespace zolte::live_demo {

// The whole demo, narrated on `out`: engine, camera list, preview, virtual output, an AI live session
// with the loopback AI peer, the picture the virtual cameras read, stop. Throws DemoFailure at the
// first step that does not work; everything started is ended on the way out.
void runLiveDemo(const DemoOptions& options, std::ostream& out);

} // namespace zolte::live_demo
