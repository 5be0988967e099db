// The hand-off between two instances: the receiving server met by raw local sockets, and the sending
// side against that server, against nothing, and against a server that appears late.
#include "startup/promotion_handoff.h"
#include "startup/promotion_link.h"
#include "startup/promotion_server.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QWindow>
#include <QtConcurrent>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray kLink = QByteArrayLiteral("zolte://promotion/") + QByteArray("0123456789abcdef").repeated(4);

QString uniqueName() {
    return QStringLiteral("zolte-test-promotion-") + QUuid::createUuid().toString(QUuid::Id128);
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

private:
    QString m_name;
    QStringList m_links;
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<startup::PromotionLinkServer> m_server;
};

QTEST_MAIN(PromotionLinkServerTest)
#include "promotion_link_server_test.moc"
