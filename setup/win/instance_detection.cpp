/*
 * Tells whether a product program runs from inside a given folder. Both the folder and each
 * program's image path are resolved through links and lowered, so that different spellings of one
 * location compare equal as plain text prefixes. weaklyCanonicalPath does the resolving and also
 * accepts paths whose last parts do not exist yet.
 */
#include "win/instance_detection.h"

#include "logic/ascii.h"
#include "logic/exit_codes.h"
#include "logic/path_text.h"
#include "win/win32_support.h"
#include "zolte/platform/win/unique_handle.h"

#include <tlhelp32.h>
#include <vector>

namespace zolte::setup {

namespace {

using platform::win::UniqueHandle;

bool isProductProgram(std::wstring_view exeName) {
    return asciiEqualsIgnoringCase(exeName, L"ZolteClient.exe") ||
           asciiEqualsIgnoringCase(exeName, L"Zolte.exe");
}

// The final path of an existing entry (links followed); empty when it does not exist, throws otherwise.
std::wstring finalPathIfExists(const std::wstring& path) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open folders as well as files.
    UniqueHandle handle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.valid()) {
        const DWORD error = ::GetLastError();
        if (isNotFoundError(error))
            return {};
        throwWin32Error("CreateFileW", error);
    }
    std::wstring final = finalPathOf(handle.get());
    if (final.empty())
        throwWin32Error("GetFinalPathNameByHandleW");
    return final;
}

std::wstring canonicalKey(const std::wstring& path) {
    return asciiLowered(weaklyCanonicalPath(path));
}

} // namespace

std::wstring weaklyCanonicalPath(const std::wstring& path) {
    const std::wstring full = fullPathOf(path);
    const std::wstring_view root = rootNameOf(full);
    auto elements = pathElements(full);
    // Find the longest prefix that exists; what follows it is appended as written.
    std::vector<std::wstring_view> missing;
    // Each round drops the last element until the rest exists. For C:\link\new\x, with C:\link
    // pointing to D:\real, two rounds fail and `missing` holds x, new; C:\link then resolves, and
    // adding them in reverse gives D:\real\new\x. An error other than "not found" throws out of
    // the loop.
    for (;;) {
        std::wstring prefix(root);
        prefix += L'\\';
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i > 0)
                prefix += L'\\';
            prefix += elements[i];
        }
        std::wstring resolved = finalPathIfExists(prefix);
        // With no elements left only the root remains; it is used as written even when it does not
        // exist, which also ends the loop.
        if (!resolved.empty() || elements.empty()) {
            if (resolved.empty())
                resolved = prefix;
            for (auto it = missing.rbegin(); it != missing.rend(); ++it)
                resolved = joinPath(resolved, *it);
            return resolved;
        }
        missing.push_back(elements.back());
        elements.pop_back();
    }
}

int IsInstallationInUse(const std::wstring& folder) {
    UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid())
        return kExitNoProcessList;
    std::wstring prefix = canonicalKey(folder);
    if (prefix.empty() || prefix.back() != L'\\')
        prefix += L'\\';

    bool found = false;
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &process); more;
         more = ::Process32NextW(snapshot.get(), &process)) {
        if (!isProductProgram(process.szExeFile))
            continue;
        UniqueHandle handle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.th32ProcessID));
        if (!handle.valid())
            continue;
        const std::wstring image = processImagePath(handle.get());
        if (image.empty())
            continue;
        if (canonicalKey(image).starts_with(prefix))
            found = true;
    }
    return found ? kExitInUse : kExitOk;
}

} // namespace zolte::setup
