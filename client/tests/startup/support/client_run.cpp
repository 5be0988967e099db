/*
 * Runs a program as a throw-away user on a private X display and reads back what became of it. The
 * home comes first, with settings stored before the start, since a run copies the home's folders
 * into its process environment when constructed. Display and home must outlive the run, which
 * holds a reference to the one and a process working in the other. Output gathers in the run as it
 * is asked for, and the process queries read Linux's /proc, so they also reach processes no run
 * started.
 */
#include "support/client_run.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

// The longest session folder beside which the client's hand-off socket (a 79-byte name) still fits.
constexpr qsizetype kLongestRuntimeFolder = 26;

// A file that cannot be opened reads as empty, so callers cannot tell it from an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ClientHome::ClientHome() {
    for (const char* folder : {"config", "data", "cache"})
        QDir(m_root.path()).mkpath(QLatin1String(folder));
}

// In the temporary folder, which goes with the test (its wrapper gives it a short one), where a session
// folder there is short enough; in /tmp otherwise.
QString ClientHome::runtimeTemplate() {
    const QString inTemporary = QDir::tempPath() + QStringLiteral("/XXXXXX");
    // The six X's are replaced one for one, so the template is as long as the final path:
    // "/tmp/XXXXXX" has 11 characters and passes.
    return inTemporary.size() <= kLongestRuntimeFolder ? inTemporary
                                                       : QStringLiteral("/tmp/zolte-run-XXXXXX");
}

// A folder in /tmp that a client made for its sockets all the same (the home's cache records it) goes
// with the home.
ClientHome::~ClientHome() {
    // Read here because m_root, which holds the link, is removed once this body ends. Without a
    // link the target is empty, and the prefix test below then removes nothing.
    const QString made = QFile::symLinkTarget(m_root.filePath(QStringLiteral("cache/zolte-runtime/folder")));
    if (made.startsWith(QStringLiteral("/tmp/zolte-")))
        QDir(made).removeRecursively();
}

QString ClientHome::dataFolder() const {
    return m_root.filePath(QStringLiteral("data/Zolte/ZolteQuenlo"));
}

QByteArray ClientHome::diagnosticLog() const {
    return readFile(dataFolder() + QStringLiteral("/qml.log"));
}

void ClientHome::setLanguage(const QString& code) const {
    // Qt writes the value out at the latest when this local object is destroyed, so a client
    // started afterwards finds it.
    QSettings settings(m_root.filePath(QStringLiteral("config/Zolte/ZolteQuenlo.conf")),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("interface/language"), code);
}

QProcessEnvironment ClientHome::environment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("HOME"), m_root.path());
    base.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
    base.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
    base.insert(QStringLiteral("XDG_CACHE_HOME"), m_root.filePath(QStringLiteral("cache")));
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    return base;
}

ClientRun::ClientRun(XSession& x, const ClientHome& home, QStringList arguments, QProcessEnvironment extra)
    : m_x(x) {
    QProcessEnvironment environment =
        home.environment(x.environment(QProcessEnvironment::systemEnvironment()));
    // Applied last, so a test's own variables win over those of the system, the display and the
    // home.
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(clientProgram());
    m_process.setArguments(arguments);
}

ClientRun::~ClientRun() {
    if (m_process.state() != QProcess::NotRunning) {
        // The wait reaps the killed process before the display and home it uses are torn down.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString ClientRun::clientProgram() {
    return QStringLiteral(ZOLTE_CLIENT_PROGRAM);
}

bool ClientRun::start() {
    m_process.start();
    return m_process.waitForStarted(10000);
}

int ClientRun::waitForExit(int timeoutMs) {
    // A timeout leaves the process running, so a test can still release it and wait again.
    if (!waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, timeoutMs))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

quint64 ClientRun::waitForWindow(int timeoutMs) {
    quint64 window = 0;
    // Stops early when the process ends, as no window can come then; the result stays 0 as it does
    // on a timeout.
    waitUntil([&] { return !running() || (window = m_x.windowOf(pid())) != 0; }, timeoutMs);
    return window;
}

QByteArray ClientRun::standardError() {
    // QProcess hands out each byte once; collecting them lets every call return the whole text so
    // far, so polling loses nothing for later checks.
    m_error += m_process.readAllStandardError();
    return m_error;
}

QByteArray ClientRun::standardOutput() {
    m_output += m_process.readAllStandardOutput();
    return m_output;
}

QString ClientRun::describe() {
    const QString state = running() ? QStringLiteral("running")
                          : m_process.exitStatus() == QProcess::NormalExit
                              ? QStringLiteral("exit %1").arg(m_process.exitCode())
                              : QStringLiteral("crashed (%1)").arg(m_process.errorString());
    return state + QStringLiteral("; standard error: ") + QString::fromUtf8(standardError()) +
           QStringLiteral("; ") + m_x.serverState();
}

QList<qint64> childProcesses(qint64 parent, const QString& name) {
    QList<qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        // "pid (comm) state ppid ...": the name may hold blanks, so read after its closing parenthesis.
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        // The last parenthesis counts because a name may contain one: "42 (a) b) S 7" leaves "S
        // 7", so rest[1] is the parent, 7. A process that ended since the listing gives empty text
        // and is skipped.
        const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
        // The kernel cuts this name to 15 characters, so the wanted name is cut alike; longer
        // names with the same first 15 match each other.
        if (rest.size() > 1 && rest[1].toLongLong() == parent &&
            QString::fromUtf8(stat.mid(open + 1, close - open - 1)) == name.left(15))
            children.append(pid);
    }
    return children;
}

QStringList processEnvironment(qint64 pid) {
    QStringList variables;
    // Entries end in a NUL, so the split leaves an empty last piece, which is dropped.
    for (const QByteArray& entry : readFile(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0'))
        if (!entry.isEmpty())
            variables.append(QString::fromUtf8(entry));
    return variables;
}

bool processAlive(qint64 pid) {
    // A child that ended but was not yet reaped is a zombie: gone for every purpose here.
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    // In "42 (sh) Z 7" the parenthesis is at 6 and the state at 8. A process that is gone reads as
    // empty, which makes close -1 and the answer false.
    return close > 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
}
