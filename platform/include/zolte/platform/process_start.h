#pragma once

#include <string_view>

namespace zolte::platform {

// Restricts where the process loads libraries from to the system's default folders and the program's
// own folder, so a library planted in the current folder is never picked up (Windows). True on success;
// nothing to do (true) elsewhere.
bool restrictLibrarySearch() noexcept;

// Tells the user something before the program has any window: a message box without owner window,
// with an information icon and an OK button, that returns once dismissed (Windows); a line
// "<caption>: <text>" on standard error elsewhere. Texts are UTF-8.
void showOwnerlessNotice(std::string_view caption, std::string_view text);

} // namespace zolte::platform
