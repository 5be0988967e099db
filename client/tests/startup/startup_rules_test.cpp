// The start-up's pure rules: the promotion link, the command line, the hand-off server's name and the
// diagnostic log's line.
#include "startup/diagnostic_log.h"
#include "startup/promotion_link.h"
#include "startup/promotion_server.h"
#include "startup/start_arguments.h"
#include "zolte/platform/local_socket.h"

#include <QTest>

namespace {

// kLink is built from kDigits, so kDigits must stay above it: globals in one source file are
// initialised in the order they are written. The link is 18 characters of prefix and 64 digits, 82
// in all.
const QString kDigits = QStringLiteral("0123456789abcdef").repeated(4);
const QString kLink = QStringLiteral("zolte://promotion/") + kDigits;

} // namespace

// Qt Test calls each `_data` slot first, then the slot of the same name once per row. QFETCH finds
// a column by its name and type, so both must agree between the pair.
class StartupRulesTest : public QObject {
    Q_OBJECT

private slots:
    void promotionLink_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("link");
        QTest::newRow("64 lower-case digits") << kLink << true;
        QTest::newRow("all zero") << QStringLiteral("zolte://promotion/") + QString(64, QLatin1Char('0'))
                                  << true;
        QTest::newRow("upper-case digits")
            << QStringLiteral("zolte://promotion/") + kDigits.toUpper() << false;
        // left(81) drops only the final "f", so the text is still 82 characters long and nothing
        // but the case of one digit can get it refused.
        QTest::newRow("one upper-case digit") << kLink.left(81) + QStringLiteral("F") << false;
        QTest::newRow("63 digits") << kLink.chopped(1) << false;
        QTest::newRow("65 digits") << kLink + QStringLiteral("0") << false;
        // Guards against a check by pattern whose end anchor also matches just before a final line
        // feed.
        QTest::newRow("trailing line feed") << kLink + QStringLiteral("\n") << false;
        QTest::newRow("trailing slash") << kLink + QStringLiteral("/") << false;
        QTest::newRow("leading blank") << QStringLiteral(" ") + kLink << false;
        QTest::newRow("not hexadecimal") << kLink.left(81) + QStringLiteral("g") << false;
        QTest::newRow("upper-case scheme") << QStringLiteral("ZOLTE://promotion/") + kDigits << false;
        QTest::newRow("other path") << QStringLiteral("zolte://promotions/") + kDigits << false;
        QTest::newRow("empty") << QString() << false;
    }
    void promotionLink() {
        QFETCH(QString, text);
        QFETCH(bool, link);
        QCOMPARE(startup::isPromotionLink(text), link);
        // Refused texts may have the right length too, so only accepted ones tie the constant to
        // the real length, 82.
        if (link)
            QCOMPARE(text.size(), startup::kPromotionLinkLength);
    }

    void startArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("link");
        QTest::newRow("none") << QStringList{} << true << QString();
        QTest::newRow("one link") << QStringList{kLink} << true << kLink;
        QTest::newRow("one other word") << QStringList{QStringLiteral("--help")} << false << QString();
        QTest::newRow("one empty argument") << QStringList{QString()} << false << QString();
        QTest::newRow("link with line feed")
            << QStringList{kLink + QStringLiteral("\n")} << false << QString();
        // Each argument is a good link by itself; their number alone makes the command line
        // invalid.
        QTest::newRow("two links") << QStringList{kLink, kLink} << false << QString();
        QTest::newRow("three arguments")
            << QStringList{kLink, QStringLiteral("a"), QStringLiteral("b")} << false << QString();
    }
    void startArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QFETCH(QString, link);
        // Stands in for argv[0], so "one link" is passed as a count of 2. This list owns the bytes
        // that argv points into and must outlive the call below.
        QList<QByteArray> bytes{QByteArrayLiteral("ZolteClient")};
        for (const QString& argument : arguments)
            bytes.append(argument.toLatin1());
        QList<const char*> argv;
        for (const QByteArray& argument : bytes)
            argv.append(argument.constData());
        // Unlike the array main() receives, this one has no null pointer after its last entry, so
        // the reader has to stop at the count.
        const auto result = startup::readStartArguments(static_cast<int>(argv.size()), argv.constData());
        QCOMPARE(result.valid, valid);
        // The link column of an invalid row is not compared.
        if (valid)
            QCOMPARE(result.link, link);
    }

    // The names are spelled out rather than computed, so any change to how a folder becomes a name
    // shows up here. Two instances that derived different names would not find each other.
    void serverName_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("ascii") << QStringLiteral("/home/user/.local/share/Zolte/ZolteQuenlo")
                               << QStringLiteral(
                                      "ZoltePromotion-74e8c8b74d2597ebf11a517cb6e205658ccf0b4dc12246ab3"
                                      "8ee484ee4fed351");
        QTest::newRow("utf-8") << QStringLiteral("C:/Users/张三/AppData/Local/Zolte/ZolteQuenlo")
                               << QStringLiteral(
                                      "ZoltePromotion-7f62ba18bce6ce9361af31fd22a4b631004f4b2a855068dd0"
                                      "a80a46dc71a63e7");
    }
    // In the user's own folder of local sockets, where no other user can take the name first.
    void serverName() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        // The folder can depend on the length of the name, since a socket's whole path has a fixed
        // limit. The expected name is plain ASCII, so its 79 characters are also 79 bytes.
        const std::optional<std::filesystem::path> sockets =
            zolte::platform::localSocketFolder(static_cast<std::size_t>(name.size()));
        // Checked before the folder is dereferenced below; an empty path would also turn the
        // expected name into one at the root.
        QVERIFY(sockets && !sockets->empty());
        QCOMPARE(startup::promotionServerName(folder),
                 QString::fromStdString(sockets->string()) + QLatin1Char('/') + name);
    }

    void logLine_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("debug") << int(QtDebugMsg) << QStringLiteral("ready")
                               << QByteArray("2026-03-04T05:06:07 0 ready\n");
        QTest::newRow("warning") << int(QtWarningMsg) << QStringLiteral("w")
                                 << QByteArray("2026-03-04T05:06:07 1 w\n");
        QTest::newRow("critical") << int(QtCriticalMsg) << QStringLiteral("c")
                                  << QByteArray("2026-03-04T05:06:07 2 c\n");
        QTest::newRow("fatal") << int(QtFatalMsg) << QStringLiteral("f")
                               << QByteArray("2026-03-04T05:06:07 3 f\n");
        // Qt numbers its info type 4, after fatal, so the digit in the line is the type's value
        // and not a rank of severity.
        QTest::newRow("info") << int(QtInfoMsg) << QStringLiteral("i")
                              << QByteArray("2026-03-04T05:06:07 4 i\n");
        // The three characters become nine bytes, written as escapes so that the expectation does
        // not hang on the source file's encoding.
        QTest::newRow("utf-8 text") << int(QtInfoMsg) << QStringLiteral("已连接")
                                    << QByteArray(
                                           "2026-03-04T05:06:07 4 \xe5\xb7\xb2\xe8\xbf\x9e\xe6\x8e\xa5\n");
        // The blank after the type stays even when no text follows.
        QTest::newRow("empty text") << int(QtDebugMsg) << QString() << QByteArray("2026-03-04T05:06:07 0 \n");
    }
    void logLine() {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QByteArray, line);
        // The 890 milliseconds show that the fraction is cut off and not rounded: the line says
        // 07, not 08.
        const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::LocalTime);
        QCOMPARE(startup::diagnosticLogLine(time, static_cast<QtMsgType>(type), text), line);
    }
};

// None of these rules needs a window, so the test runs without a display.
QTEST_GUILESS_MAIN(StartupRulesTest)
#include "startup_rules_test.moc"
