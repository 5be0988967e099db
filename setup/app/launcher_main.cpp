/*
 * Hands LauncherMain the command-line tail and two callbacks, one finding this program's path and
 * one showing a message box, and exits with its result.
 */
#include <windows.h>

#include "logic/launcher_rules.h"
#include "win/launcher.h"

#include <objbase.h>
#include <zolte/platform/win/com_apartment.h>

namespace {

std::optional<std::wstring> ownModulePath() {
    std::wstring path(32768, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit is cut and the call returns the full buffer size, so a length equal
    // to the size is a failure too.
    if (length == 0 || length >= path.size())
        return std::nullopt;
    path.resize(length);
    return path;
}

void showNotice(zolte::setup::LauncherNotice notice) {
    const auto text = zolte::setup::noticeText(notice);
    ::MessageBoxW(nullptr, text.text, text.caption, text.style);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The shell's launch path may load shell extensions, which expect a single-threaded apartment.
    const zolte::platform::win::ComApartment com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    return zolte::setup::LauncherMain(zolte::setup::commandLineTail(::GetCommandLineW()),
                                      {ownModulePath, showNotice});
}
