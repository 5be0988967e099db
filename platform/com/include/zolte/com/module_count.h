#pragma once

namespace zolte::com {

// The number of live COM objects of this module (every object built on Implements counts itself), for
// DllCanUnloadNow. Each module that links this library has its own count.
[[nodiscard]] long moduleObjectCount() noexcept;
void moduleObjectCreated() noexcept;
void moduleObjectDestroyed() noexcept;

} // namespace zolte::com
