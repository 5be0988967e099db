#pragma once

#include "support/x_session.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A private user for client runs: home, settings, data, cache and session folders of its own. Every run
// of the client with the same home is the same user to it (one instance marker, one hand-off socket).
class ClientHome {
public:
    ClientHome();
    ~ClientHome();
    ClientHome(const ClientHome&) = delete;
    ClientHome& operator=(const ClientHome&) = delete;

    [[nodiscard]] QString path() const { return m_root.path(); }
    // The session folder ($XDG_RUNTIME_DIR), where the client's hand-off socket lives.
    [[nodiscard]] QString runtimeFolder() const { return m_runtime.path(); }
    // The client's writable local data folder, where qml.log lives.
    [[nodiscard]] QString dataFolder() const;
    [[nodiscard]] QByteArray diagnosticLog() const;
    // Stores the interface language ("zh-Hans", "en", ...) as the settings page would.
    void setLanguage(const QString& code) const;
    // The folders of this home, on top of `base`.
    [[nodiscard]] QProcessEnvironment environment(QProcessEnvironment base) const;

private:
    [[nodiscard]] static QString runtimeTemplate();

    QTemporaryDir m_root;
    // Short, as a system's session folder is, so the hand-off socket's path fits in it.
    QTemporaryDir m_runtime{runtimeTemplate()};
};

// One run of a program (the shipped ZolteClient unless another is given) on a private display, as
// the user of `home`.
class ClientRun {
public:
    ClientRun(XSession& x, const ClientHome& home, QStringList arguments = {},
              QProcessEnvironment extra = {});
    ~ClientRun(); // kills a run still going
    ClientRun(const ClientRun&) = delete;
    ClientRun& operator=(const ClientRun&) = delete;

    [[nodiscard]] static QString clientProgram();
    // The same run with another program (the test itself in a helper role, say).
    void setProgram(const QString& program) { m_process.setProgram(program); }

    bool start();
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }
    [[nodiscard]] bool running() const { return m_process.state() != QProcess::NotRunning; }
    // Waits for the end; its exit code, or -1 when it did not end normally in time.
    int waitForExit(int timeoutMs);
    // Its mapped window once there is one (0 when none came in time).
    quint64 waitForWindow(int timeoutMs);
    [[nodiscard]] QByteArray standardError();
    [[nodiscard]] QByteArray standardOutput();
    // How the run stands, for failure messages: running or its end, what it wrote to standard error, and
    // how its X server is.
    [[nodiscard]] QString describe();

private:
    XSession& m_x;
    QProcess m_process;
    QByteArray m_error;
    QByteArray m_output;
};

// The process ids of `parent`'s children with the program name `name` (as /proc shows them).
[[nodiscard]] QList<qint64> childProcesses(qint64 parent, const QString& name);
// The environment a live process runs with, from /proc.
[[nodiscard]] QStringList processEnvironment(qint64 pid);
[[nodiscard]] bool processAlive(qint64 pid);
