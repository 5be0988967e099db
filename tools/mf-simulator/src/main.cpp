/*
 * Hands the wide command line to SimulatorMain and returns its exit code.
 */
#include "zolte/mfsim/simulator_main.h"

int wmain(int argc, wchar_t** argv) {
    return zolte::mfsim::SimulatorMain(argc, argv);
}
