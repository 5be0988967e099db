/*
 * Holds the platform-independent half of a child process: reader threads feed collect and
 * endOfOutput, while the test's thread takes lines and error text out. One mutex guards the
 * buffers and the count of open outputs, and each change wakes a waiting readLine.
 */
#include "zolte/testing/child_process.h"
#include "zolte/testing/test_main.h"

namespace zolte::testing {

// Ends the child before joining: the readers stop only when their pipes end, which a running child
// would prevent.
void ChildProcess::finish() {
    if (!wait(std::chrono::milliseconds(0))) {
        kill();
        (void)wait(std::chrono::seconds(10));
    }
    closeInput();
    for (auto& reader : m_readers)
        reader.join();
}

void ChildProcess::collect(bool standardError, std::string_view bytes) {
    std::lock_guard lock(m_mutex);
    if (standardError) {
        m_error += bytes;
    } else {
        for (const char c : bytes) {
            if (c == '\n') {
                // Checked on the joined text, so "ab\r" and "\n" arriving in separate reads still
                // give "ab".
                if (!m_partial.empty() && m_partial.back() == '\r')
                    m_partial.pop_back();
                m_lines.push_back(std::move(m_partial));
                m_partial.clear();
            } else {
                m_partial += c;
            }
        }
    }
    m_changed.notify_all();
}

void ChildProcess::endOfOutput() {
    std::lock_guard lock(m_mutex);
    --m_openOutputs;
    m_changed.notify_all();
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [&] { return !m_lines.empty() || m_openOutputs == 0; });
    // Lines queued before the outputs ended are still handed out. A last piece without a newline
    // is not; pendingOutput shows it.
    if (m_lines.empty())
        return std::nullopt;
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

std::string ChildProcess::errorText() {
    std::lock_guard lock(m_mutex);
    return m_error;
}

std::string ChildProcess::pendingOutput() {
    std::lock_guard lock(m_mutex);
    std::string all;
    for (const auto& line : m_lines)
        all += line + "\n";
    return all + m_partial;
}

std::unique_ptr<ChildProcess> startStandInParent() {
    return ChildProcess::start(selfProgram(), {std::string(kWaitForInput)});
}

std::optional<int> runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                            const ChildOptions& options) {
    const auto child = ChildProcess::start(program, arguments, options);
    return child ? child->wait() : std::nullopt;
}

} // namespace zolte::testing
