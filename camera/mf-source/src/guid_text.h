#pragma once

#include <guiddef.h>
#include <string>

namespace winrt::WindowsSample::implementation {

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in lower case, for trace and failure messages.
[[nodiscard]] std::wstring guidText(const GUID& guid);

} // namespace winrt::WindowsSample::implementation
