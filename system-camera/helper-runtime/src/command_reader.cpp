/*
 * Turns standard input into flag changes: ReadHubCommands passes blocks of bytes to a
 * HubCommandStream, which cuts them into lines and applies each one. However the input ends,
 * finish clears live and sets quit, so a loop watching the flags stops.
 */
#include "zolte/helper/command_reader.h"

#include "stdin_reader.h"

#include <thread>

namespace zolte::helper {
namespace {

// Longer than every command word: such a line is ignored whatever follows.
constexpr std::size_t kLongestCommand = 8;

} // namespace

HelperFlags& processFlags() noexcept {
    static HelperFlags flags;
    return flags;
}

bool applyHubCommand(std::string_view line, HelperFlags& flags) noexcept {
    if (line == "live") {
        flags.setLive(true);
    } else if (line == "black") {
        flags.setLive(false);
    } else if (line == "quit") {
        flags.setLive(false);
        flags.setQuit();
        return false;
    }
    return true;
}

bool HubCommandStream::feed(std::span<const char> bytes) {
    for (const char c : bytes) {
        if (m_done)
            return false;
        if (c != '\n') {
            // An unfinished line stays here between calls, so "qu" followed by "it\n" still quits.
            // No command has eight characters, so a ninth only needs to mark the line as overlong.
            if (m_line.size() < kLongestCommand)
                m_line += c;
            else
                m_overlong = true;
            continue;
        }
        if (!m_overlong)
            m_done = !applyHubCommand(m_line, m_flags);
        m_line.clear();
        m_overlong = false;
    }
    return !m_done;
}

void HubCommandStream::finish() noexcept {
    // "quit" without a final line feed arrives here, but nothing is applied after an earlier quit.
    if (!m_done && !m_overlong && !m_line.empty())
        applyHubCommand(m_line, m_flags);
    m_done = true;
    m_flags.setLive(false);
    m_flags.setQuit();
}

void ReadHubCommands(HelperFlags& flags) {
    HubCommandStream stream(flags);
    char buffer[256];
    for (;;) {
        const std::ptrdiff_t got = detail::readStandardInput(buffer, sizeof buffer);
        if (got <= 0 || !stream.feed(std::span<const char>(buffer, static_cast<std::size_t>(got))))
            break;
    }
    stream.finish();
}

bool startHubCommandReader(HelperFlags& flags) noexcept {
    try {
        // std::ref is needed because std::thread copies its arguments. The flags must outlive the
        // detached thread, which may stay blocked in a read.
        std::thread(ReadHubCommands, std::ref(flags)).detach();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace zolte::helper
