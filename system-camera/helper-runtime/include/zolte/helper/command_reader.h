#pragma once

// The standard-input command reader: one word a line ("live", "black", "quit"), compared exactly; the
// end of input counts as "quit".

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <zolte/helper/flags.h>

namespace zolte::helper {

// Applies one line (without its line feed); false once the reader must end ("quit").
bool applyHubCommand(std::string_view line, HelperFlags& flags) noexcept;

// Splits a byte stream into lines at line feeds and applies each. A line longer than any command is
// not kept in full: it can only be ignored, and the reader's memory stays bounded.
class HubCommandStream {
public:
    explicit HubCommandStream(HelperFlags& flags) noexcept
        : m_flags(flags) {}
    // False once "quit" was read; the rest of the input is not looked at.
    bool feed(std::span<const char> bytes);
    // End of input or a read error: a last unterminated line counts, then the program is told to quit.
    void finish() noexcept;

private:
    HelperFlags& m_flags;
    std::string m_line;
    bool m_overlong = false;
    bool m_done = false;
};

// Reads the process's standard input until "quit" or its end; the body of the reader thread.
void ReadHubCommands(HelperFlags& flags = processFlags());

// Starts ReadHubCommands on a detached thread; false when the thread could not be started.
[[nodiscard]] bool startHubCommandReader(HelperFlags& flags = processFlags()) noexcept;

} // namespace zolte::helper
