#include "support/x_session.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kStartMs = 10000;
// Display numbers are one namespace for the whole machine: the socket /tmp/.X11-unix/X<n> and the keymap
// Xvfb compiles into /var/lib/xkb/server-<n>.xkm carry the number, whatever network namespace the server
// runs in. Xvfb left to pick a number itself (-displayfd alone) takes the lowest one free in its own
// network namespace, so servers in side-by-side private namespaces all take :0 and spoil each other's
// keymap. A session takes a number of its own under a machine-wide lock, well above the ones such
// servers take.
constexpr int kFirstDisplay = 32;
constexpr int kLastDisplay = 1023;
// Xvfb runs that may end without taking their number (one of another namespace's servers holds it)
// before the session gives up.
constexpr int kServerAttempts = 8;
constexpr int kToolMs = 15000;
// How long a button stays down and how long a pause between steps lasts: the pace of a person, which
// the window manager's move and resize loops are written for.
const QString kHold = QStringLiteral("0.08");
const QString kStep = QStringLiteral("0.15");

QByteArray displayLockPath(int number) {
    return QStringLiteral("/tmp/zolte-x-display-%1.lock").arg(number).toLatin1();
}

// Holds the lock on display `number` for as long as the returned descriptor is open; -1 when another
// session has it. The lock's file goes when its holder lets go (releaseDisplay), so a lock taken on a
// file that went meanwhile is no lock: the file now at the name is tried instead.
int reserveDisplay(int number) {
    const QByteArray path = displayLockPath(number);
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
}

// Lets go of the lock of reserveDisplay, leaving no file behind: removed while still held, so no other
// session holds a lock on it.
void releaseDisplay(int number, int lock) {
    ::unlink(displayLockPath(number).constData());
    ::close(lock);
}

} // namespace

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

XSession::XSession(Options options) {
    m_problem = startServer(options.screen);
    if (m_problem.isEmpty() && options.windowManager)
        m_problem = startWindowManager();
}

XSession::~XSession() {
    for (QProcess* process : {&m_windowManager, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(3000);
    }
    if (m_displayLock >= 0)
        releaseDisplay(m_displayNumber, m_displayLock);
}

QString XSession::startServer(QSize screen) {
    QString problem = QStringLiteral("no display number is free");
    int attempts = 0;
    for (int number = kFirstDisplay; number <= kLastDisplay && attempts < kServerAttempts; ++number) {
        const int lock = reserveDisplay(number);
        if (lock < 0)
            continue;
        ++attempts;
        problem = startServerOn(number, screen);
        if (problem.isEmpty()) {
            m_displayLock = lock;
            m_displayNumber = number;
            return {};
        }
        releaseDisplay(number, lock);
        if (m_server.error() == QProcess::FailedToStart)
            break;
    }
    return problem;
}

QString XSession::startServerOn(int number, QSize screen) {
    // -noreset: by default the server resets whenever its last client leaves (an xprop check ending, say),
    // and drops a client that is connecting at that moment, which then reports it "could not connect".
    m_server.setProgram(QStringLiteral("Xvfb"));
    m_server.setArguments({QStringLiteral(":%1").arg(number), QStringLiteral("-displayfd"),
                           QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                           QStringLiteral("-noreset"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start();
    if (!m_server.waitForStarted(kStartMs))
        return QStringLiteral("Xvfb did not start: ") + m_server.errorString();
    // The number comes once the server accepts clients; a server that cannot take it ends instead.
    QDeadlineTimer deadline(kStartMs);
    while (!m_server.canReadLine() && m_server.state() == QProcess::Running && !deadline.hasExpired())
        m_server.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    if (QString::fromLatin1(m_server.readLine()).trimmed() == QString::number(number)) {
        m_display = QLatin1Char(':') + QString::number(number);
        return {};
    }
    m_server.kill();
    m_server.waitForFinished(3000);
    return QStringLiteral("Xvfb did not take display :%1: %2")
        .arg(number)
        .arg(QString::fromLocal8Bit(m_server.readAllStandardError()));
}

QString XSession::startWindowManager() {
    m_windowManager.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager.waitForStarted(kStartMs))
        return QStringLiteral("openbox did not start: ") + m_windowManager.errorString();
    // The manager has taken the screen once it names its check window on the root.
    const bool managing = waitUntil(
        [this] {
            return tool(QStringLiteral("xprop"),
                        {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"));
        },
        kStartMs);
    if (managing)
        return {};
    return QStringLiteral("openbox did not take display %1 (%2): %3")
        .arg(m_display,
             m_windowManager.state() == QProcess::Running ? QStringLiteral("running")
                                                          : QStringLiteral("ended"),
             QString::fromLocal8Bit(m_windowManager.readAll()));
}

QString XSession::serverState() {
    const QString state =
        m_server.state() == QProcess::Running ? QStringLiteral("running") : QStringLiteral("ended");
    return QStringLiteral("X server %1 %2: %3")
        .arg(m_display, state, QString::fromLocal8Bit(m_server.readAllStandardError()));
}

QProcessEnvironment XSession::environment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("DISPLAY"), m_display);
    return base;
}

QString XSession::tool(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(kToolMs) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

quint64 XSession::windowOf(qint64 pid) const {
    const QString found =
        tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(pid)});
    return found.isEmpty() ? 0 : found.split(QLatin1Char('\n')).first().toULongLong();
}

QRect XSession::geometry(quint64 window) const {
    const QString shell =
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    auto value = [&shell](const char* name) {
        const QRegularExpression line(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        return line.match(shell).captured(1).toInt();
    };
    return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
}

QString XSession::windowState(quint64 window) const {
    return tool(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE")});
}

bool XSession::maximized(quint64 window) const {
    const QString state = windowState(window);
    return state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

bool XSession::minimized(quint64 window) const {
    return windowState(window).contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
}

quint64 XSession::activeWindow() const {
    return tool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).toULongLong();
}

bool XSession::screenshot(const QString& path) const {
    QProcess process;
    process.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    process.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    return process.waitForFinished(kToolMs) && process.exitCode() == 0;
}

void XSession::drag(QPoint from, QPoint to) const {
    drag({from, (from + to) / 2, to});
}

void XSession::drag(const QList<QPoint>& path) const {
    QStringList steps;
    for (qsizetype i = 0; i < path.size(); ++i) {
        steps << QStringLiteral("mousemove") << QString::number(path[i].x()) << QString::number(path[i].y())
              << QStringLiteral("sleep") << kStep;
        if (i == 0)
            steps << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep") << kStep;
    }
    tool(QStringLiteral("xdotool"), steps << QStringLiteral("mouseup") << QStringLiteral("1"));
}

bool XSession::pointerOverWindowOf(QPoint at, qint64 pid) const {
    const QString shell = tool(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    const quint64 under =
        QRegularExpression(QStringLiteral("^WINDOW=(\\d+)$"), QRegularExpression::MultilineOption)
            .match(shell)
            .captured(1)
            .toULongLong();
    if (under == 0 || pid <= 0)
        return false;
    // The top-level window under the pointer: the program's own, or a window manager's frame around it.
    const QString tree = tool(QStringLiteral("xwininfo"),
                              {QStringLiteral("-tree"), QStringLiteral("-id"), QString::number(under)});
    const QString windows =
        tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(pid)});
    for (const QString& id : windows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const quint64 window = id.toULongLong();
        const bool inside = window == under || tree.contains(QStringLiteral(" 0x%1 ").arg(window, 0, 16));
        if (inside && geometry(window).contains(at))
            return true;
    }
    return false;
}

void XSession::press(QPoint at) const {
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
          QStringLiteral("sleep"), kStep, QStringLiteral("mousedown"), QStringLiteral("1"),
          QStringLiteral("sleep"), kStep});
}

void XSession::moveThrough(const QList<QPoint>& path) const {
    QStringList steps;
    for (const QPoint& at : path)
        steps << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
              << QStringLiteral("sleep") << kStep;
    tool(QStringLiteral("xdotool"), steps);
}

void XSession::release() const {
    tool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
}

void XSession::click(QPoint at) const {
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
          QStringLiteral("sleep"), kStep, QStringLiteral("mousedown"), QStringLiteral("1"),
          QStringLiteral("sleep"), kHold, QStringLiteral("mouseup"), QStringLiteral("1")});
}

void XSession::doubleClick(QPoint at) const {
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
          QStringLiteral("sleep"), kStep, QStringLiteral("mousedown"), QStringLiteral("1"),
          QStringLiteral("sleep"), kHold, QStringLiteral("mouseup"), QStringLiteral("1"),
          QStringLiteral("sleep"), kHold, QStringLiteral("mousedown"), QStringLiteral("1"),
          QStringLiteral("sleep"), kHold, QStringLiteral("mouseup"), QStringLiteral("1")});
}

void XSession::key(const QString& keys) const {
    tool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}
