// The hand-off between two instances: the receiving server met by raw local sockets, and the sending
// side against that server, against nothing, and against a server that appears late.
#include "startup/promotion_handoff.h"
#include "startup/promotion_link.h"
#include "startup/promotion_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QWindow>
#include <QtConcurrent>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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
        QVERIFY(socket.waitForConnected(1000));
        QElapsedTimer clock;
        clock.start();
        for (const QByteArray& piece : pieces) {
            socket.write(piece);
            QVERIFY(socket.waitForBytesWritten(1000));
            QTest::qWait(20); // the server sees each piece on its own
        }

        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 3000);
        const qint64 openMs = clock.elapsed();
        if (droppedAtOnce)
            QVERIFY2(openMs < 1000, qPrintable(QString::number(openMs)));
        else
            QVERIFY2(openMs >= 1800 && openMs < 2600, qPrintable(QString::number(openMs)));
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
        QCOMPARE(startup::handOverPromotionLink(uniqueName(), QString::fromLatin1(kLink)), 1);
        QVERIFY2(clock.elapsed() >= startup::kHandOffConnectMs - 100 && clock.elapsed() < 2500,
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
        int highest = 0;
        for (const QString& fd :
             QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System))
            highest = qMax(highest, fd.toInt());
        rlimit low = saved;
        low.rlim_cur = static_cast<rlim_t>(highest + 32);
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

private:
    QString m_name;
    QStringList m_links;
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<startup::PromotionLinkServer> m_server;
};

QTEST_MAIN(PromotionLinkServerTest)
#include "promotion_link_server_test.moc"
