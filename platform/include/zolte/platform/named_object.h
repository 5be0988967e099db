#pragma once

#if !defined(_WIN32)
#include <filesystem>
#include <string_view>
#endif

namespace zolte::platform {

// Why a named object (a shared section, a mutex's lock file) that exists was not used. A missing
// object is no refusal: it is simply not there yet.
enum class NamedObjectRefusal {
    none,
    unsafeFolder,    // POSIX: the folder of the user's named objects is not the user's alone
    notARegularFile, // POSIX: a FIFO, device, folder or link at the object's name
    otherOwner,      // it belongs to another user
    openToOthers,    // POSIX: other users may read or write it
    tooSmall,        // smaller than the size asked for
    notCommitted,    // Windows: pages of the section are reserved but not committed
    truncated,       // POSIX: the file was cut short while mapped
};

// A short English text for logs.
[[nodiscard]] const char* describe(NamedObjectRefusal refusal) noexcept;

#if !defined(_WIN32)
// POSIX: the file behind a named object of a kind ("section" or "mutex"); empty when the user's folder
// of named objects is refused.
[[nodiscard]] std::filesystem::path namedObjectFile(std::string_view name, std::string_view kind);
#endif

} // namespace zolte::platform
