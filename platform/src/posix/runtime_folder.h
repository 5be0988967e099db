#pragma once

#include <cstddef>
#include <filesystem>
#include <sys/types.h>

namespace zolte::platform::detail {

// A folder of this user, not a link, with none of the `forbidden` mode bits; made 0700 when missing.
[[nodiscard]] bool isPrivateFolder(const std::filesystem::path& folder, mode_t forbidden);

// The user's private runtime folder (see localSocketFolder) whose path is at most `maxLength` bytes;
// empty when there is none.
[[nodiscard]] std::filesystem::path privateRuntimeFolder(std::size_t maxLength,
                                                         const std::filesystem::path& sessionFolderBase);

} // namespace zolte::platform::detail
