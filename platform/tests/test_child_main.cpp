// Companion process of the platform tests: holds, abandons or checks named objects on command, so the
// tests can see them from another process, or ends holding them as a program that never leaves main. Exit
// codes: 0 done, 2 bad arguments, 3 object unavailable, 4 content mismatch, 5 timed out waiting for the
// release file.
#include "zolte/platform/exit_cleanup.h"
#include "zolte/platform/instance_marker.h"
#include "zolte/platform/named_mutex.h"
#include "zolte/platform/shared_section.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

using namespace zolte::platform;

namespace {

void touch(const std::string& path) {
    std::ofstream(path) << "ready";
}

bool waitForFile(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int holdMutex(const std::string& name, const std::string& ready, const std::string& release) {
    auto mutex = NamedMutex::create(name);
    if (!mutex || !mutex->tryLock())
        return 3;
    touch(ready);
    if (!waitForFile(release))
        return 5;
    mutex->unlock();
    return 0;
}

[[noreturn]] void abandonMutex(const std::string& name) {
    auto mutex = NamedMutex::create(name);
    if (!mutex || !mutex->tryLock())
        std::_Exit(3);
    // End without unlocking or destroying: the mutex is abandoned by a dead owner.
    std::_Exit(0);
}

int holdInstanceMarker(const std::string& name, const std::string& ready, const std::string& release) {
    InstanceMarker marker(name);
    if (marker.alreadyExisted())
        return 3;
    touch(ready);
    return waitForFile(release) ? 0 : 5;
}

[[noreturn]] void abandonInstanceMarker(const std::string& name) {
    InstanceMarker marker(name);
    // End without closing: the marker goes with the process.
    std::_Exit(marker.alreadyExisted() ? 3 : 0);
}

// Makes a named object of `kind` ("marker", "mutex", "section") and ends without destroying it: by exit()
// ("exit"), or as an exit cut short does, by _Exit() after the exit clean-up ("cut").
[[noreturn]] void endHolding(const std::string& kind, const std::string& how, const std::string& name) {
    std::unique_ptr<InstanceMarker> marker;
    std::unique_ptr<NamedMutex> mutex;
    std::unique_ptr<SharedSection> section;
    if (kind == "marker")
        marker = std::make_unique<InstanceMarker>(name);
    else if (kind == "mutex" && (mutex = NamedMutex::create(name)) && !mutex->tryLock())
        std::_Exit(3);
    else if (kind == "section" && !(section = SharedSection::createWritable(name, 4096)))
        std::_Exit(3);
    if (how == "cut") {
        runExitCleanup();
        std::_Exit(0);
    }
    std::exit(0);
}

int writeSection(const std::string& name, std::size_t size, int value, const std::string& ready,
                 const std::string& release) {
    auto section = SharedSection::createWritable(name, size);
    if (!section || !section->writableData())
        return 3;
    std::memset(section->writableData(), value, size);
    touch(ready);
    return waitForFile(release) ? 0 : 5;
}

int readSection(const std::string& name, std::size_t size, int value) {
    auto section = SharedSection::openReadOnly(name, size);
    if (!section)
        return 3;
    if (section->writableData() != nullptr)
        return 4;
    for (std::size_t i = 0; i < size; ++i)
        if (std::to_integer<int>(section->data()[i]) != value)
            return 4;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "hold-mutex" && argc == 5)
        return holdMutex(argv[2], argv[3], argv[4]);
    if (command == "abandon-mutex" && argc == 3)
        abandonMutex(argv[2]);
    if (command == "mutex-exists" && argc == 3)
        return NamedMutex::exists(argv[2]) ? 0 : 3;
    if (command == "hold-instance-marker" && argc == 5)
        return holdInstanceMarker(argv[2], argv[3], argv[4]);
    if (command == "abandon-instance-marker" && argc == 3)
        abandonInstanceMarker(argv[2]);
    if (command == "end-holding" && argc == 5)
        endHolding(argv[2], argv[3], argv[4]);
    if (command == "write-section" && argc == 7)
        return writeSection(argv[2], std::stoul(argv[3]), std::stoi(argv[4]), argv[5], argv[6]);
    if (command == "read-section" && argc == 5)
        return readSection(argv[2], std::stoul(argv[3]), std::stoi(argv[4]));
    return 2;
}
