#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers for the Windows tests of the setup helper and the launcher, which run under Wine.
namespace zolte::setup::testing {

[[nodiscard]] bool runningUnderWine();

// The folder of the running test program; the programs under test and the stand-ins lie beside it.
[[nodiscard]] std::wstring binaryFolder();
[[nodiscard]] std::wstring binaryPath(std::wstring_view fileName);

// One argument of a command line, quoted so the program's argument vector holds exactly `text`.
[[nodiscard]] std::wstring inQuotes(std::wstring_view text);

// A fresh folder under the temporary folder, removed with everything in it (links as links) at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(std::wstring_view stem);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::wstring& path() const { return m_path; }
    [[nodiscard]] std::wstring operator/(std::wstring_view relative) const;

private:
    std::wstring m_path;
};

void makeFolders(const std::wstring& path);
// Writes the bytes, creating the parent folders.
void writeFile(const std::wstring& path, std::string_view bytes);
[[nodiscard]] std::string readFile(const std::wstring& path);
[[nodiscard]] bool exists(const std::wstring& path);
void copyFile(const std::wstring& from, const std::wstring& to);

// A symbolic link at `link` to `target`. Wine cannot create links through Win32, but shows a Unix symbolic
// link to a folder as a reparse point (a link to a file stays invisible to it); so the link is made by the
// system's ln, and its arrival is awaited through a change notification on its folder.
void makeLink(const std::wstring& link, const std::wstring& target);

// The ids of the processes whose image file is `image` (letter case ignored).
[[nodiscard]] std::vector<DWORD> processesRunning(const std::wstring& image);

// Runs a program with exactly this command line (and this environment block, when given) to its end and
// returns its exit code.
int runProgram(const std::wstring& program, const std::wstring& commandLine,
               const wchar_t* environment = nullptr);

// Runs ZolteSetupHelper.exe with the given text after its quoted program name.
int runSetupHelper(std::wstring_view arguments);

// A payload list written by the system's sha256sum in `folder`, for the given relative names.
void writeListWithSha256sum(const std::wstring& folder, const std::wstring& listName,
                            const std::vector<std::string>& names);

} // namespace zolte::setup::testing

#include "zolte/platform/win/unicode.h"
#include "zolte/testing/child_process.h"

#include <memory>

namespace zolte::setup::testing {

// What the stand-in recorded about how it was started ("module", "commandLine", "cwd" and one entry per
// cleared Qt variable, "NAME" mapped to its value or to "(unset)").
struct StandInRecord {
    std::wstring module;
    std::wstring commandLine;
    std::wstring workingFolder;
    std::vector<std::pair<std::wstring, std::wstring>> variables;
};

// A copy of the stand-in at `path` that reports through an event once it has written its record.
class RecordingStandIn {
public:
    explicit RecordingStandIn(const std::wstring& path);
    ~RecordingStandIn();
    RecordingStandIn(const RecordingStandIn&) = delete;
    RecordingStandIn& operator=(const RecordingStandIn&) = delete;

    [[nodiscard]] const std::wstring& path() const { return m_path; }
    // Waits for the record (up to 20 s); nullopt when the stand-in never ran.
    [[nodiscard]] std::optional<StandInRecord> awaitRecord();
    // True when the stand-in has run or runs now, without waiting.
    [[nodiscard]] bool hasRun() const;

private:
    std::wstring m_path;
    HANDLE m_event = nullptr;
};

// A copy of the stand-in at `path` that runs until the object ends.
class RunningStandIn {
public:
    explicit RunningStandIn(const std::wstring& path);
    ~RunningStandIn();
    RunningStandIn(const RunningStandIn&) = delete;
    RunningStandIn& operator=(const RunningStandIn&) = delete;

private:
    std::unique_ptr<zolte::testing::ChildProcess> m_process; // killed at the end
};

} // namespace zolte::setup::testing
