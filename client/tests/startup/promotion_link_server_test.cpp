// The hand-off between two instances: the receiving server met by raw local sockets, and the sending
// side against that server, against nothing, and against a server that appears late.
#include "startup/promotion_handoff.h"
#include "startup/promotion_link.h"
#include "startup/promotion_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QWindow>
#include <QtConcurrent>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray kLink = QByteArrayLiteral("zolte://promotion/") + QByteArray("0123456789abcdef").repeated(4);

QString uniqueName() {
    return QStringLiteral("zolte-test-promotion-") + QUuid::createUuid().toString(QUuid::Id128);
}

constexpr uid_t kOtherUser = 65534;

sockaddr_un socketAddress(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    return address;
}

// A process of another user: runs `work` as that user and ends with its exit code. Only calls that are
// safe after fork may be used in `work`.
pid_t runAsOtherUser(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0 ? work() : 100);
    return child;
}

int exitCodeOf(pid_t child) {
    int status = -1;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int highestDescriptor() {
    int highest = 0;
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System))
        highest = qMax(highest, fd.toInt());
    return highest;
}

qsizetype openDescriptors() {
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System).size();
}

// Turns the event loop without firing timers until `done` holds or `boundMs` pass: what happens meanwhile
// cannot have been done by a timer, however slow the machine.
bool untilWithoutTimers(const std::function<bool()>& done, int boundMs = 60000) {
    QDeadlineTimer bound(boundMs);
    while (!done() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers, 10);
    return done();
}

// Whether a byte can be read from `fd` now, without waiting.
bool readableNow(int fd) {
    pollfd wait{fd, POLLIN, 0};
    return ::poll(&wait, 1, 0) == 1;
}

// A peer of this user in its own process: opens `count` connections to `address` one after another
// (each waits in the server's backlog until accepted; a wait of over a second ends the flood) and leaves
// them silent. Once all but `held` of them were closed by the server (or 30 s passed) it reports; it
// holds the rest until the object goes. Its descriptors are its own: it takes the limit `limit`.
class Flooder {
public:
    Flooder(const sockaddr_un& address, int count, int held, rlimit limit) {
        if (::pipe2(m_report, O_CLOEXEC) != 0 || ::pipe2(m_release, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(m_report[0]);
            ::close(m_release[1]);
            ::setrlimit(RLIMIT_NOFILE, &limit);
            ::_exit(flood(address, count, held, m_report[1], m_release[0]));
        }
        ::close(m_report[1]);
        ::close(m_release[0]);
    }
    ~Flooder() {
        ::close(m_release[1]); // the peer ends
        if (m_child > 0)
            (void)exitCodeOf(m_child);
        ::close(m_report[0]);
    }
    Flooder(const Flooder&) = delete;
    Flooder& operator=(const Flooder&) = delete;

    [[nodiscard]] bool started() const { return m_child > 0; }
    [[nodiscard]] bool reported() const { return readableNow(m_report[0]); }

private:
    static int flood(const sockaddr_un& address, int count, int held, int report, int release) {
        std::vector<pollfd> connections;
        const timeval patience{1, 0};
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience); // bounds connect
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                ::close(fd);
                break;
            }
            connections.push_back({fd, POLLIN, 0});
        }
        int closed = count - static_cast<int>(connections.size()); // those never made count as closed
        for (int rounds = 0; closed < count - held && rounds < 300; ++rounds) {
            ::poll(connections.data(), connections.size(), 100);
            for (pollfd& connection : connections) {
                char byte = 0;
                if (connection.fd >= 0 && connection.revents != 0 && ::read(connection.fd, &byte, 1) <= 0) {
                    ::close(connection.fd);
                    connection.fd = -1; // poll skips it from now on
                    ++closed;
                }
            }
        }
        char byte = 'r';
        if (::write(report, &byte, 1) != 1)
            return 1;
        (void)::read(release, &byte, 1); // a byte, or the end when the test is over
        return 0;
    }

    int m_report[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    pid_t m_child = -1;
};

// Sets environment variables for the life of the object (a null value unsets one) and puts the old
// values back.
class EnvironmentSetting {
public:
    void set(const char* name, const QByteArray& value) {
        m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentSetting() {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    QList<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// The user's alone: a folder of this user, not a link, that no one else may enter.
bool isUsersAlone(const QString& folder) {
    struct stat st {};
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

} // namespace

class PromotionLinkServerTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_name = uniqueName();
        m_links.clear();
        m_window = std::make_unique<QWindow>();
        m_server = std::make_unique<startup::PromotionLinkServer>(
            [this](const QString& link) { m_links.append(link); });
        QVERIFY(m_server->listen(m_name));
        m_server->setWindow(m_window.get());
    }
    void cleanup() {
        m_server.reset();
        m_window.reset();
    }

    // What a connection sends, in pieces written one after another; whether its link is taken; and
    // whether the server drops the connection as soon as it has 82 bytes (else the 2 s deletion does).
    void rawConnections_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("droppedAtOnce");
        QTest::newRow("the 82 bytes of a link") << QList<QByteArray>{kLink} << true << true;
        QTest::newRow("a link in two writes")
            << QList<QByteArray>{kLink.left(40), kLink.mid(40)} << true << true;
        QTest::newRow("83 bytes: a link and a line feed") << QList<QByteArray>{kLink + '\n'} << false << true;
        QTest::newRow("two links") << QList<QByteArray>{kLink + kLink} << false << true;
        QTest::newRow("upper-case digits") << QList<QByteArray>{kLink.toUpper()} << false << true;
        QTest::newRow("81 bytes that never grow") << QList<QByteArray>{kLink.chopped(1)} << false << false;
        QTest::newRow("a silent connection") << QList<QByteArray>{} << false << false;
    }
    void rawConnections() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(bool, taken);
        QFETCH(bool, droppedAtOnce);
        QLocalSocket socket;
        socket.connectToServer(m_name);
        QVERIFY(socket.waitForConnected(60000));
        QElapsedTimer clock;
        clock.start();
        for (const QByteArray& piece : pieces) {
            socket.write(piece);
            QVERIFY(socket.waitForBytesWritten(60000));
            untilWithoutTimers([] { return false; }, 20); // the server sees each piece on its own
        }

        // Dropped at once: the server closes the connection with the connection's lifetime timer held
        // back, so only what was written can have closed it. Otherwise it is held for that lifetime.
        constexpr int kLifetimeMs = startup::PromotionLinkServer::kConnectionLifetimeMs;
        if (droppedAtOnce) {
            QVERIFY2(untilWithoutTimers([&] { return socket.state() == QLocalSocket::UnconnectedState; }),
                     "the connection was left open for its lifetime");
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 60000);
            QVERIFY2(clock.elapsed() >= kLifetimeMs * 90 / 100, qPrintable(QString::number(clock.elapsed())));
        }
        QCOMPARE(socket.bytesAvailable(), 0); // the server never answers
        QCOMPARE(m_links, taken ? QStringList{QString::fromLatin1(kLink)} : QStringList{});
        QCOMPARE(m_window->isVisible(), taken);
    }

    // Only the first instance listens: a socket file left by one that died is no obstacle.
    void socketLeftByADeadInstanceIsReplaced() {
        m_server.reset();
        const QString path = QDir::tempPath() + QLatin1Char('/') + m_name;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFile::exists(path));

        m_server = std::make_unique<startup::PromotionLinkServer>(
            [this](const QString& link) { m_links.append(link); });
        QVERIFY(m_server->listen(m_name));
        QCOMPARE(startup::handOverPromotionLink(m_name, QString::fromLatin1(kLink)), 0);
        QTRY_COMPARE(m_links.size(), 1);
    }

    void handOverReachesTheServer() {
        QCOMPARE(startup::handOverPromotionLink(m_name, QString::fromLatin1(kLink)), 0);
        QTRY_COMPARE(m_links, QStringList{QString::fromLatin1(kLink)});
        QVERIFY(m_window->isVisible());
    }

    void handOverWithNoServerFailsAfterItsWait() {
        QElapsedTimer clock;
        clock.start();
        // It waits for a server, then gives up; a minute only keeps a hand-off that hangs from hanging
        // the test.
        QFuture<int> handOff = QtConcurrent::run([name = uniqueName()] {
            return startup::handOverPromotionLink(name, QString::fromLatin1(kLink));
        });
        QTRY_VERIFY2_WITH_TIMEOUT(handOff.isFinished(), "the hand-off never gave up", 60000);
        QCOMPARE(handOff.result(), 1);
        QVERIFY2(clock.elapsed() >= startup::kHandOffConnectMs - 100,
                 qPrintable(QString::number(clock.elapsed())));
    }

    // A running instance that is still starting has no server yet; the hand-off waits for it.
    void handOverReachesAServerThatAppearsLate() {
        const QString name = uniqueName();
        const QString link = QString::fromLatin1(kLink);
        QFuture<int> handOff =
            QtConcurrent::run([name, link] { return startup::handOverPromotionLink(name, link); });
        QStringList links;
        std::unique_ptr<startup::PromotionLinkServer> late;
        bool waiting = false;
        QTimer::singleShot(500, this, [&] {
            waiting = !handOff.isFinished();
            late = std::make_unique<startup::PromotionLinkServer>(
                [&links](const QString& taken) { links.append(taken); });
            late->listen(name);
        });
        QTRY_VERIFY(handOff.isFinished());
        QVERIFY(waiting);
        QCOMPARE(handOff.result(), 0);
        QTRY_COMPARE(links, QStringList{link});
    }

    // Another user's process reaches the socket (its file open to all here) and sends a good link: the
    // connection is dropped unread.
    void connectionOfAnotherUserIsDropped() {
        if (::geteuid() != 0)
            QSKIP("running a peer as another user needs root");
        const QString path = QDir::tempPath() + QLatin1Char('/') + m_name;
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x7777)));
        const sockaddr_un address = socketAddress(path);
        const pid_t peer = runAsOtherUser([&address] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                return 1;
            if (::write(fd, kLink.constData(), static_cast<size_t>(kLink.size())) != kLink.size())
                return 2;
            char byte = 0;
            return ::read(fd, &byte, 1) <= 0 ? 0 : 3; // the server closes (or resets) without a word
        });
        QVERIFY(peer > 0);
        int status = -1;
        bool ended = false; // the event loop turns meanwhile, so the server meets the peer
        QTRY_VERIFY(ended || (ended = ::waitpid(peer, &status, WNOHANG) == peer));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(m_links, QStringList{});
        QVERIFY(!m_window->isVisible());
        // The same link from this user is still taken.
        QCOMPARE(startup::handOverPromotionLink(m_name, QString::fromLatin1(kLink)), 0);
        QTRY_COMPARE(m_links, QStringList{QString::fromLatin1(kLink)});
    }

    // Another user took the socket's name first: the hand-off gives it nothing and reports failure.
    void handOverRefusesAServerOfAnotherUser() {
        if (::geteuid() != 0)
            QSKIP("running a server as another user needs root");
        QTemporaryDir open;
        QVERIFY(QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777)));
        const QString path = open.filePath(QStringLiteral("taken"));
        const sockaddr_un address = socketAddress(path);
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t squatter = runAsOtherUser([&address, &ready] {
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (server < 0 ||
                ::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                ::chmod(address.sun_path, 0777) != 0 || ::listen(server, 1) != 0)
                return 1;
            (void)::write(ready[1], "r", 1);
            const int connection = ::accept(server, nullptr, nullptr);
            char bytes[128];
            ssize_t total = 0;
            for (ssize_t got = 1; connection >= 0 && got > 0 && total < 128;) {
                pollfd wait{connection, POLLIN, 0};
                if (::poll(&wait, 1, 3000) <= 0)
                    break;
                got = ::read(connection, bytes + total, sizeof bytes - static_cast<size_t>(total));
                total += got > 0 ? got : 0;
            }
            return total == 0 ? 0 : 4; // 4: the link reached another user
        });
        QVERIFY(squatter > 0);
        ::close(ready[1]);
        char signal = 0;
        QCOMPARE(::read(ready[0], &signal, 1), ssize_t(1));
        ::close(ready[0]);
        QCOMPARE(startup::handOverPromotionLink(path, QString::fromLatin1(kLink)), 1);
        QCOMPARE(exitCodeOf(squatter), 0);
    }

    // A flood of connections used up every descriptor, so an accept failed and Qt closed the server:
    // it listens again after a pause, and a later hand-off arrives.
    void keepsListeningAfterAFailedAccept() {
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit low = saved;
        low.rlim_cur = static_cast<rlim_t>(highestDescriptor() + 32);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &low), 0);
        std::vector<int> fillers;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            fillers.push_back(fd);
        QVERIFY(!fillers.empty());
        ::close(fillers.back()); // one left for the flood's last connection, none for the server
        fillers.pop_back();
        const QString path = QDir::tempPath() + QLatin1Char('/') + m_name;
        const sockaddr_un address = socketAddress(path);
        const int flood = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(flood >= 0);
        QCOMPARE(::connect(flood, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        QTRY_VERIFY(!m_server->isListening());
        ::close(flood);
        for (const int fd : fillers)
            ::close(fd);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);

        QTRY_VERIFY_WITH_TIMEOUT(m_server->isListening(), startup::PromotionLinkServer::kRelistenPauseMs * 5);
        QCOMPARE(startup::handOverPromotionLink(m_name, QString::fromLatin1(kLink)), 0);
        QTRY_COMPARE(m_links, QStringList{QString::fromLatin1(kLink)});
    }

    // A peer of this user opens hundreds of silent connections and keeps them open: the server holds a
    // few and closes the rest at once, so its descriptors stay within that many under a limit the flood
    // would pass (a server that held them all would run out, and GLib would abort the process), and a
    // hand-off made while the flood still holds its connections arrives.
    void aFloodOfConnectionsTakesFewDescriptors() {
        constexpr int kHeld = startup::PromotionLinkServer::kMaxHeldConnections;
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit low = saved;
        low.rlim_cur = static_cast<rlim_t>(highestDescriptor() + 64);
        const int flood = static_cast<int>(low.rlim_cur) + 200; // more than the server could hold
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &low), 0);
        const auto restoreLimit = qScopeGuard([&saved] { ::setrlimit(RLIMIT_NOFILE, &saved); });
        const qsizetype before = openDescriptors();
        const sockaddr_un address = socketAddress(QDir::tempPath() + QLatin1Char('/') + m_name);
        std::optional<Flooder> flooder(std::in_place, address, flood, kHeld, saved);
        QVERIFY(flooder->started());
        qsizetype most = 0;
        const auto floodSettled = [&] {
            most = qMax(most, openDescriptors() - before);
            return flooder->reported();
        };
        QTRY_VERIFY_WITH_TIMEOUT(floodSettled(), 60000);
        QVERIFY2(most <= kHeld + 2, qPrintable(QString::number(most))); // + the flooder's pipe ends

        QCOMPARE(startup::handOverPromotionLink(m_name, QString::fromLatin1(kLink)), 0);
        QTRY_COMPARE(m_links, QStringList{QString::fromLatin1(kLink)});
        QVERIFY2(openDescriptors() - before <= kHeld + 2,
                 qPrintable(QString::number(openDescriptors() - before)));
        flooder.reset();
        QVERIFY(m_server->isListening());
    }

    // The runtime folder the sockets live in: $XDG_RUNTIME_DIR of lengths around the longest with which
    // the hand-off's socket path still fits (26 bytes), and none at all with a temporary folder that is
    // the usual one, a long one, or one whose old fallback another user took, on a machine that gives the
    // user no session folder. Each time the server listens in a folder of the user's alone (the runtime
    // folder where the path fits, else the one made in /tmp) and a second start finds it and hands off.
    void handOffWhereverTheRuntimeFolderIs_data() {
        QTest::addColumn<int>("runtimeLength"); // 0: no $XDG_RUNTIME_DIR
        QTest::addColumn<QString>("temp");      // $TMPDIR, relative: inside the test's own folder
        QTest::addColumn<bool>("oldFallbackTaken");
        QTest::newRow("runtime folder of 25 bytes") << 25 << QStringLiteral("/tmp") << false;
        QTest::newRow("runtime folder of 26 bytes: the longest") << 26 << QStringLiteral("/tmp") << false;
        QTest::newRow("runtime folder of 27 bytes") << 27 << QStringLiteral("/tmp") << false;
        QTest::newRow("runtime folder of 28 bytes") << 28 << QStringLiteral("/tmp") << false;
        QTest::newRow("no runtime folder, the usual temporary folder")
            << 0 << QStringLiteral("/tmp") << false;
        QTest::newRow("no runtime folder, a long temporary folder")
            << 0 << QStringLiteral("tmp/user/1000") << false;
        QTest::newRow("no runtime folder, the old fallback taken") << 0 << QStringLiteral("t") << true;
    }
    void handOffWhereverTheRuntimeFolderIs() {
        QFETCH(int, runtimeLength);
        QFETCH(QString, temp);
        QFETCH(bool, oldFallbackTaken);
        if (oldFallbackTaken && ::geteuid() != 0)
            QSKIP("making a folder of another user needs root");
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString home = root.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        EnvironmentSetting environment;
        environment.set("HOME", QFile::encodeName(home));
        environment.set("XDG_CACHE_HOME", {});
        const QString tempFolder = temp.startsWith(QLatin1Char('/')) ? temp : root.filePath(temp);
        QVERIFY(QDir().mkpath(tempFolder));
        environment.set("TMPDIR", QFile::encodeName(tempFolder));
        if (oldFallbackTaken) {
            const QByteArray taken = QFile::encodeName(tempFolder + QStringLiteral("/zolte-runtime-") +
                                                       QString::number(::geteuid()));
            QCOMPARE(::mkdir(taken.constData(), 0700), 0);
            QCOMPARE(::chown(taken.constData(), kOtherUser, kOtherUser), 0);
        }
        // A folder "<temporary folder>/zzz…XXXXXX" of exactly the length asked for (in /tmp where the
        // temporary folder is too long for it).
        std::optional<QTemporaryDir> runtime;
        if (runtimeLength > 0) {
            const QString base =
                QDir::tempPath().size() + 7 <= runtimeLength ? QDir::tempPath() : QStringLiteral("/tmp");
            runtime.emplace(base + QLatin1Char('/') +
                            QString(runtimeLength - base.size() - 7, QLatin1Char('z')) +
                            QStringLiteral("XXXXXX"));
            QVERIFY(runtime->isValid());
            QCOMPARE(runtime->path().size(), runtimeLength);
            QVERIFY(QFile::setPermissions(runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner));
            environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
        } else {
            environment.set("XDG_RUNTIME_DIR", {});
        }
        // The folder made for the user's sockets goes with the test.
        const auto removeMadeFolder = qScopeGuard([&home] {
            const QString made = QFile::symLinkTarget(home + QStringLiteral("/.cache/zolte-runtime/folder"));
            if (made.startsWith(QStringLiteral("/tmp/zolte-")))
                QDir(made).removeRecursively();
        });

        // A machine that gives the user no session folder of its own.
        const QString noSessions = root.filePath(QStringLiteral("no-session-folders"));
        QVERIFY(QDir().mkpath(noSessions));
        const std::filesystem::path machine = QFile::encodeName(noSessions).toStdString();

        const QString dataFolder = root.filePath(QStringLiteral("data"));
        const QString name = startup::promotionServerName(dataFolder, machine);
        QVERIFY(!name.isEmpty());
        QVERIFY2(isUsersAlone(QFileInfo(name).path()), qPrintable(name));
        const bool fits = runtime && runtimeLength <= 26;
        QCOMPARE(QFileInfo(name).path(),
                 fits ? runtime->path()
                      : QFile::symLinkTarget(home + QStringLiteral("/.cache/zolte-runtime/folder")));
        QStringList links;
        startup::PromotionLinkServer first([&links](const QString& link) { links.append(link); });
        QVERIFY2(first.listen(name), qPrintable(first.errorString()));
        QCOMPARE(startup::promotionServerName(dataFolder, machine), name);
        QCOMPARE(startup::handOverPromotionLink(startup::promotionServerName(dataFolder, machine),
                                                QString::fromLatin1(kLink)),
                 0);
        QTRY_COMPARE(links, QStringList{QString::fromLatin1(kLink)});
    }

private:
    QString m_name;
    QStringList m_links;
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<startup::PromotionLinkServer> m_server;
};

QTEST_MAIN(PromotionLinkServerTest)
#include "promotion_link_server_test.moc"
