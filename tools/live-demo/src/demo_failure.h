#pragma once

#include <stdexcept>

namespace zolte::live_demo {

// A step of the demo that did not work; its text says which step and why, for the console.
class DemoFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zolte::live_demo
