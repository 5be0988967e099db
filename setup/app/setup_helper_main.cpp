/*
 * Turns argv into strings for SetupHelperMain; a copy that throws, as on bad_alloc, exits with 70.
 */
#include "win/setup_helper.h"

#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> arguments;
    try {
        arguments.assign(argv, argv + argc);
    } catch (...) {
        return 70;
    }
    return zolte::setup::SetupHelperMain(arguments);
}
