#pragma once

#include <QStringList>
#include <memory>

class QThread;

namespace startup {

// Prepares, on a thread of its own, what the window's first frame asks Qt for and what does not depend
// on the window, while the window loads on the GUI thread: the image format plugins (the window's first
// image has Qt load every one of them) and the system's fonts with the fallbacks of the interface's
// families (a family the system lacks has Qt search the system's fonts for a stand-in). Both are shared
// by all threads. Destroying it waits for the thread.
class ParallelWarmUp {
public:
    explicit ParallelWarmUp(QStringList fontFamilies);
    ~ParallelWarmUp();
    ParallelWarmUp(const ParallelWarmUp&) = delete;
    ParallelWarmUp& operator=(const ParallelWarmUp&) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};

// The family the interface's texts ask for in a language (as the interface's design tokens choose it).
[[nodiscard]] QString interfaceFontFamily(const QString& languageCode);

} // namespace startup
