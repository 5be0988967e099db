#pragma once

#include "logic/payload_list_parser.h"

#include <string>
#include <vector>

namespace zolte::setup {

// Reads the payload list (listPath, or payload.sha256 in the folder when empty). True only when the folder
// is safe, the file could be read to its end and every line is valid; on false `entries` is to be ignored.
// Throws on a path that is not valid UTF-8.
[[nodiscard]] bool ReadPayloadList(const std::wstring& folder, const std::wstring& listPath,
                                   std::vector<PayloadEntry>& entries);

// SHA-256 of the file's bytes as 64 lower-case hexadecimal digits; empty on any failure.
[[nodiscard]] std::string Sha256FileHex(const std::wstring& path);

// The command verify: 0 all listed files match, 4 the list is invalid or the folder unsafe, 5 a file
// is missing, unreadable or different.
[[nodiscard]] int VerifyPayload(const std::wstring& folder, const std::wstring& listPath);

} // namespace zolte::setup
