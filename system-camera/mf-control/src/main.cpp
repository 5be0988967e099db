/*
 * Program entry point, which passes MfControlMain's result on as the exit code.
 */
#include "zolte/mf_control.h"

int wmain(int argc, wchar_t** argv) {
    return zolte::mfcontrol::MfControlMain(argc, argv);
}
