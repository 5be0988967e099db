#include "test_support.h"

#include "win/win32_support.h"
#include "zolte/platform/win/unicode.h"
#include "zolte/platform/win/unique_handle.h"
#include "zolte/platform/windows_argument.h"

#include <atomic>
#include <stdexcept>
#include <tlhelp32.h>

namespace zolte::setup::testing {

namespace {

using platform::win::UniqueHandle;
using zolte::testing::ChildProcess;

// Reads the thread's last error while building the message, so call it directly after the failed
// Win32 call, before another one can overwrite the code.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + " (error " + std::to_string(::GetLastError()) + ")");
}

// Wine's own export that maps a Windows path to the Unix path behind it.
std::string unixPathOf(const std::wstring& path) {
    using Mapper = char*(CDECL*)(const wchar_t*);
    const auto mapper = reinterpret_cast<Mapper>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    // Only Wine's kernel32 has this export, so on real Windows the lookup gives null and the test
    // stops here.
    if (!mapper)
        throw std::runtime_error("links in tests need Wine");
    char* unixPath = mapper(path.c_str());
    if (!unixPath)
        fail("wine_get_unix_file_name");
    // Wine allocates the returned text on the process heap and leaves it to the caller, so it is
    // copied first and then freed.
    std::string result(unixPath);
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return result;
}

// Between single quotes the shell takes every character literally, so spaces and dollar signs need
// no escaping. A single quote would end the quoting early, which is why such text is refused.
std::wstring shellQuoted(const std::string& text) {
    if (text.find('\'') != std::string::npos)
        throw std::runtime_error("no single quotes in test paths");
    return L"'" + platform::win::widen(text) + L"'";
}

// Starts a program of the host system. Wine hands out no handle for it, so callers await its effect.
void startHostShell(const std::wstring& script) {
    // The script is quoted as one argument, because sh takes only the argument right after -c as
    // the script. The string is not const since CreateProcessW may write to its command line
    // buffer.
    std::wstring commandLine = L"/bin/sh -c " + inQuotes(script);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!::CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &created))
        fail("starting /bin/sh");
    if (created.hThread)
        ::CloseHandle(created.hThread);
    if (created.hProcess)
        ::CloseHandle(created.hProcess);
}

// Waits until `path` exists, woken by changes in its folder.
void awaitEntry(const std::wstring& folder, const std::wstring& path, HANDLE notification) {
    // Bounded by time, not by wake-ups: Wine may signal the folder many times, or fail the wait, before the
    // host program's entry shows up. A change wakes us early; otherwise we look again every 50 ms.
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    while (!exists(path) && ::GetTickCount64() < deadline) {
        const DWORD rc = ::WaitForSingleObject(notification, 50);
        if (rc == WAIT_OBJECT_0)
            ::FindNextChangeNotification(notification);
        else if (rc == WAIT_FAILED)
            ::Sleep(5);
    }
    // Looks once more after the loop, so an entry that arrived just as the deadline passed still
    // counts.
    if (!exists(path))
        throw std::runtime_error("timed out waiting for " + platform::win::narrow(path) + " in " +
                                 platform::win::narrow(folder));
}

void runHostShellAndAwait(const std::wstring& script, const std::wstring& folder,
                          const std::wstring& result) {
    // The watch is set up before the script starts, so an entry created at once still leaves a
    // signal. Both file and folder names are watched, as the awaited entry may show up as either.
    HANDLE notification = ::FindFirstChangeNotificationW(
        folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
    if (notification == INVALID_HANDLE_VALUE)
        fail("FindFirstChangeNotificationW");
    // Closes the watch also when starting the shell or waiting for the entry throws.
    struct Closer {
        HANDLE h;
        ~Closer() { ::FindCloseChangeNotification(h); }
    } closer{notification};
    startHostShell(script);
    awaitEntry(folder, result, notification);
}

// Cuts at the last separator of either kind: C:\t\a.txt gives C:\t. Without a separator substr
// receives npos and the path comes back whole.
std::wstring parentOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L"\\/"));
}

} // namespace

bool runningUnderWine() {
    // Wine's ntdll exports this function and the one of Windows does not, so its presence alone
    // decides.
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll"), "wine_get_version") != nullptr;
}

std::wstring binaryFolder() {
    std::wstring path(32768, L'\0');
    // The call returns the length without the terminator, and resizing to it drops the unused rest
    // of the buffer.
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return parentOf(path);
}

std::wstring binaryPath(std::wstring_view fileName) {
    return binaryFolder() + L"\\" + std::wstring(fileName);
}

std::wstring inQuotes(std::wstring_view text) {
    return platform::win::widen(platform::quotedWindowsArgument(platform::win::narrow(text)));
}

ScratchFolder::ScratchFolder(std::wstring_view stem) {
    // The process id separates test programs that run at the same time, the counter separates
    // folders within one. Stem "copy" in process 120 gives zolte-setup-copy-120-1 for the first
    // folder.
    static std::atomic<int> counter{0};
    std::wstring temp(MAX_PATH + 1, L'\0');
    // GetTempPathW ends its result with a backslash, so the folder name is appended without one.
    temp.resize(::GetTempPathW(static_cast<DWORD>(temp.size()), temp.data()));
    m_path = temp + L"zolte-setup-" + std::wstring(stem) + L"-" + std::to_wstring(::GetCurrentProcessId()) +
             L"-" + std::to_wstring(++counter);
    makeFolders(m_path);
}

ScratchFolder::~ScratchFolder() {
    // rm removes links as links; Win32 under Wine would reach through them.
    try {
        // The removal is started but not awaited, so the folder can outlive the object for a
        // moment. Exceptions are swallowed because one leaving a destructor would end the test
        // program.
        startHostShell(L"rm -rf -- " + shellQuoted(unixPathOf(m_path)));
    } catch (...) {
    }
}

std::wstring ScratchFolder::operator/(std::wstring_view relative) const {
    return m_path + L"\\" + std::wstring(relative);
}

void makeFolders(const std::wstring& path) {
    // The search starts at index 3 to skip a root such as C:\. For C:\a\b\c it finds the
    // separators at 4 and 6 and creates C:\a and C:\a\b; the last folder follows below. Results in
    // the loop are ignored, since parents often exist already and a real failure shows up in the
    // final call.
    for (std::size_t at = path.find_first_of(L"\\/", 3); at != std::wstring::npos;
         at = path.find_first_of(L"\\/", at + 1))
        ::CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    if (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        fail("CreateDirectoryW");
}

void writeFile(const std::wstring& path, std::string_view bytes) {
    makeFolders(parentOf(path));
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    // A write that takes fewer bytes than asked counts as a failure too, so a test does not go on
    // with a truncated file.
    if (!file.valid() ||
        !::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        fail("writing " + platform::win::narrow(path));
}

std::string readFile(const std::wstring& path) {
    // Sharing for writing lets the file be read while another process still has it open for
    // output.
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    if (!file.valid())
        fail("opening " + platform::win::narrow(path));
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

bool exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void copyFile(const std::wstring& from, const std::wstring& to) {
    makeFolders(parentOf(to));
    // FALSE lets the copy replace an existing file.
    if (!::CopyFileW(from.c_str(), to.c_str(), FALSE))
        fail("copying to " + platform::win::narrow(to));
}

void makeLink(const std::wstring& link, const std::wstring& target) {
    const std::wstring folder = parentOf(link);
    // The folder must exist before the script runs, because a change notification can only be
    // opened on an existing folder.
    makeFolders(folder);
    runHostShellAndAwait(
        L"ln -s -- " + shellQuoted(unixPathOf(target)) + L" " + shellQuoted(unixPathOf(link)), folder, link);
}

std::vector<DWORD> processesRunning(const std::wstring& image) {
    std::vector<DWORD> ids;
    UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W process{};
    // Process32FirstW fails unless the structure size is set beforehand.
    process.dwSize = sizeof process;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &process); more;
         more = ::Process32NextW(snapshot.get(), &process)) {
        // The snapshot holds only file names, so each process is opened to get its full path. One
        // that cannot be opened gets an empty path and is left out.
        UniqueHandle handle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.th32ProcessID));
        const std::wstring path = handle.valid() ? processImagePath(handle.get()) : std::wstring();
        if (!path.empty() && ::CompareStringOrdinal(path.c_str(), -1, image.c_str(), -1, TRUE) == CSTR_EQUAL)
            ids.push_back(process.th32ProcessID);
    }
    return ids;
}

int runProgram(const std::wstring& program, const std::wstring& commandLine, const wchar_t* environment) {
    zolte::testing::ChildOptions options = zolte::testing::sharedStreams();
    options.commandLine = commandLine;
    options.environment = environment;
    // Wine now and then fails a process start with an internal error; a second start succeeds.
    auto child = ChildProcess::start(platform::win::narrow(program), {}, options);
    // Allows at most two more starts, and only for this error; with another error the loop ends at
    // once and the failure is reported below.
    for (int retry = 0; !child && ::GetLastError() == ERROR_INTERNAL_ERROR && retry < 2; ++retry)
        child = ChildProcess::start(platform::win::narrow(program), {}, options);
    if (!child)
        fail("starting " + platform::win::narrow(program));
    const auto code = child->wait();
    if (!code)
        throw std::runtime_error(platform::win::narrow(program) + " did not end");
    return *code;
}

int runSetupHelper(std::wstring_view arguments) {
    const std::wstring program = binaryPath(L"ZolteSetupHelper.exe");
    std::wstring commandLine = inQuotes(program);
    // The text is appended as it stands, so a test controls the exact command line and has to
    // quote arguments itself, for example with inQuotes.
    if (!arguments.empty())
        commandLine += L" " + std::wstring(arguments);
    return runProgram(program, commandLine);
}

void writeListWithSha256sum(const std::wstring& folder, const std::wstring& listName,
                            const std::vector<std::string>& names) {
    // Changing into the folder first keeps the names in the list relative, because sha256sum
    // prints them as given. The double dash stops a name with a leading dash from being taken as
    // an option.
    std::wstring script = L"cd " + shellQuoted(unixPathOf(folder)) + L" && sha256sum --";
    for (const auto& name : names)
        script += L" " + shellQuoted(name);
    // The list appears under its name only when complete.
    script += L" > .list.tmp && mv .list.tmp " + shellQuoted(platform::win::narrow(listName));
    runHostShellAndAwait(script, folder, folder + L"\\" + listName);
}

} // namespace zolte::setup::testing

namespace zolte::setup::testing {

namespace {

std::wstring fromUtf8(std::string_view text) {
    return platform::win::widen(text);
}

// Splits each line at its first equals sign, so later ones stay in the value. A line "NAME unset"
// has none: its value becomes "(unset)" and its key is cut at the space to NAME. A key other than
// the three fixed ones is taken as a variable.
StandInRecord parseRecord(const std::string& text) {
    StandInRecord record;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        // The last line may lack a newline; then end is npos, substr stops at the end of the text,
        // and this ends the loop.
        at = end == std::string::npos ? text.size() : end + 1;
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::wstring value =
            equals == std::string::npos ? L"(unset)" : fromUtf8(line.substr(equals + 1));
        if (key == "module")
            record.module = value;
        else if (key == "commandLine")
            record.commandLine = value;
        else if (key == "cwd")
            record.workingFolder = value;
        else
            record.variables.emplace_back(fromUtf8(key.substr(0, key.find(' '))), value);
    }
    return record;
}

} // namespace

RecordingStandIn::RecordingStandIn(const std::wstring& path)
    : m_path(path) {
    static std::atomic<int> counter{0};
    const std::string name = "Local\\zolte-setup-standin-" + std::to_string(::GetCurrentProcessId()) + "-" +
                             std::to_string(++counter);
    m_event = ::CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    if (!m_event)
        fail("CreateEventA");
    copyFile(binaryPath(L"setup-test-standin.exe"), path);
    writeFile(path + L".event", name);
}

RecordingStandIn::~RecordingStandIn() {
    ::CloseHandle(m_event);
}

std::optional<StandInRecord> RecordingStandIn::awaitRecord() {
    if (::WaitForSingleObject(m_event, 20000) != WAIT_OBJECT_0)
        return std::nullopt;
    return parseRecord(readFile(m_path + L".record"));
}

// The second look at the record matters: a copy that ends between the first look and the process
// snapshot is caught by neither, but has left its record by then.
bool RecordingStandIn::hasRun() const {
    // A started copy is in the process list until it ends, and an ended one has left its record.
    return exists(m_path + L".record") || !processesRunning(m_path).empty() || exists(m_path + L".record");
}

RunningStandIn::RunningStandIn(const std::wstring& path) {
    copyFile(binaryPath(L"setup-test-standin.exe"), path);
    writeFile(path + L".wait", "");
    m_process = ChildProcess::start(platform::win::narrow(path), {}, zolte::testing::sharedStreams());
    if (!m_process)
        fail("starting the stand-in");
}

RunningStandIn::~RunningStandIn() = default;

} // namespace zolte::setup::testing
