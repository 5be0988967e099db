/*
 * Lets one test program double as its own helper: a first argument that names a registered role
 * runs that role, and otherwise the tests run.
 */
#include "zolte/testing/test_main.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace zolte::testing {
namespace {

std::map<std::string, HelperRole, std::less<>>& roles() {
    // Built at first use, because registrations in other source files may run before this file's
    // globals are initialised.
    static std::map<std::string, HelperRole, std::less<>> registered;
    return registered;
}

int waitForInput(int, char**) {
    while (std::fgetc(stdin) != EOF) {
    }
    return kWaitForInputExit;
}

const HelperRoleRegistration waitForInputRole(kWaitForInput, &waitForInput);

} // namespace

HelperRoleRegistration::HelperRoleRegistration(std::string_view switchName, HelperRole role) {
    // emplace keeps the first role registered under a name.
    roles().emplace(switchName, role);
}

} // namespace zolte::testing

int main(int argc, char** argv) {
    if (argc > 1)
        if (const auto role = zolte::testing::roles().find(std::string_view(argv[1]));
            role != zolte::testing::roles().end())
            return role->second(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
