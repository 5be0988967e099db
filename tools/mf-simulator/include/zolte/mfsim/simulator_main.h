#pragma once

namespace zolte::mfsim {

// ZolteMfSimulator <module.dll> <orientation keyword> <nv12|rgb32> <sample count> [frame file path]
// Activates the module's source with the frame file's path (by default the orientation's own) and the key
// in that file's header, reads the samples through the platform's source reader and prints one line per
// sample: "sample <n> time=<100 ns> duration=<100 ns> first=<hex> centre=<hex>" (the first and the
// centre pixel's bytes: B G R A for RGB32, Y U V for NV12). Exit 0 when every sample arrived, 1 when
// something failed (with an "error" line), 2 for a wrong command line.
int SimulatorMain(int argc, const wchar_t* const* argv);

} // namespace zolte::mfsim
