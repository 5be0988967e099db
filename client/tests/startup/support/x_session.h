#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// A private X display for one test: Xvfb on a display number no other session on the machine holds, so
// tests running side by side never meet, optionally with openbox as its window manager. The X tools of the
// checks (xdotool, xprop, import) run against it.
class XSession {
public:
    struct Options {
        QSize screen{1920, 1080};
        bool windowManager = false;
    };

    explicit XSession(Options options);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The server (and the window manager, when asked for) is up.
    [[nodiscard]] bool ready() const { return m_problem.isEmpty(); }
    // What kept the session from starting (empty when ready).
    [[nodiscard]] QString problem() const { return m_problem; }
    [[nodiscard]] QString display() const { return m_display; }
    // The window manager's process (0 without one): a test may hold it up as a busy machine does.
    [[nodiscard]] qint64 windowManagerPid() const { return m_windowManager.processId(); }
    // Whether the server still runs and what it wrote, for failure messages.
    [[nodiscard]] QString serverState();
    // `base` with DISPLAY pointing here.
    [[nodiscard]] QProcessEnvironment environment(QProcessEnvironment base) const;

    // Runs an X tool on this display to its end; its standard output, trimmed (empty on failure).
    QString tool(const QString& program, const QStringList& arguments) const;

    // The mapped window of a process (the one carrying its _NET_WM_PID); 0 when it has none.
    [[nodiscard]] quint64 windowOf(qint64 pid) const;
    // Position on the screen and size.
    [[nodiscard]] QRect geometry(quint64 window) const;
    [[nodiscard]] bool maximized(quint64 window) const;
    [[nodiscard]] bool minimized(quint64 window) const;
    [[nodiscard]] quint64 activeWindow() const;
    // Moves the pointer to `at` and tells whether a press there goes to a window of process `pid`: the
    // top-level window under the pointer is one of its windows, or the window manager's frame of one,
    // and that window takes in `at`.
    [[nodiscard]] bool pointerOverWindowOf(QPoint at, qint64 pid) const;
    bool screenshot(const QString& path) const;

    // Pointer and keyboard as a person uses them: a press held a moment, moves the window manager can
    // follow, a release.
    void drag(QPoint from, QPoint to) const;
    // The same through every point of `path`: pressed at the first, released at the last.
    void drag(const QList<QPoint>& path) const;
    // The pointer's button pressed at `at`, moved through `path`, and released.
    void press(QPoint at) const;
    void moveThrough(const QList<QPoint>& path) const;
    void release() const;
    void click(QPoint at) const;
    void doubleClick(QPoint at) const;
    void key(const QString& keys) const;

private:
    QString startServer(QSize screen);
    QString startServerOn(int number, QSize screen);
    QString startWindowManager();
    [[nodiscard]] QString windowState(quint64 window) const;

    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    QString m_problem;
    int m_displayLock = -1; // the machine-wide lock on the display number
    int m_displayNumber = -1;
};

// Polls `condition` while driving the event loop, for at most `timeoutMs`: the support code's QTRY.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);
