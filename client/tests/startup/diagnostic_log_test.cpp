// The diagnostic log as the process's message handler: real Qt messages, the rotation boundary, a
// rotation that cannot happen, and eight threads writing at once.
#include "startup/diagnostic_log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

namespace {

// Captures the time, the digit of the message type and the text. The dot matches no line break and
// both ends are anchored, so a torn or merged line does not pass as whole.
const QRegularExpression
    kLineForm(QStringLiteral("\\A(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d) ([0-4]) (.*)\\z"));

// A missing file reads as empty, so tests that must tell the two apart ask QFile::exists as well.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Splitting "a\nb\n" gives "a", "b" and an empty tail, which is dropped. A last line without its
// line break stays in the list.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Each test, and each data row, logs through Qt's own macros into a folder of its own and then
// judges the files found there.
class DiagnosticLogTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        m_log = m_folder->filePath(QStringLiteral("qml.log"));
        // Passing null hands back the handler in place until now, which must be fetched before the
        // log installs its own. cleanup() puts it back, so Qt Test's own messages between tests
        // stay out of the log.
        m_previous = qInstallMessageHandler(nullptr);
        startup::installDiagnosticLog(m_folder->path());
    }
    void cleanup() { qInstallMessageHandler(m_previous); }

    void everyMessageTypeBecomesOneLine() {
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        qDebug("debug %d", 1);
        qWarning() << "warning";
        qCritical("critical");
        qInfo().noquote() << QStringLiteral("信息");
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        const QList<QByteArray> lines = linesOf(readAll(m_log));
        QCOMPARE(lines.size(), 4);
        // The digits are Qt's QtMsgType values: info is 4 because 3 is the fatal message, which
        // would end the process.
        const QList<QPair<QString, QString>> expected{{QStringLiteral("0"), QStringLiteral("debug 1")},
                                                      {QStringLiteral("1"), QStringLiteral("warning")},
                                                      {QStringLiteral("2"), QStringLiteral("critical")},
                                                      {QStringLiteral("4"), QStringLiteral("信息")}};
        for (int i = 0; i < lines.size(); ++i) {
            const auto match = kLineForm.match(QString::fromUtf8(lines[i]));
            QVERIFY2(match.hasMatch(), lines[i].constData());
            const QDateTime time = QDateTime::fromString(match.captured(1), Qt::ISODate);
            // Stamps carry whole seconds: a line written at 10:00:05.7 says 10:00:05. The lower
            // bound is therefore a second early and cut to the full second, here 10:00:04.0.
            QVERIFY(time >= before.addMSecs(-before.time().msec()) && time <= after);
            QCOMPARE(match.captured(2), expected[i].first);
            QCOMPARE(match.captured(3), expected[i].second);
        }
    }

    // What the user did and saw is theirs alone, like the settings.
    void theLogIsTheUsersAlone() {
        qWarning("private");
        // Checked first, because a missing file has no permissions at all and would pass the
        // comparison below.
        QVERIFY(QFile::exists(m_log));
        QCOMPARE(QFile::permissions(m_log) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    // The size that counts is the one before the message is added: a log exactly at the limit
    // still takes the line and grows past it.
    void rotatesOnlyAboveTheLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("olderExists");
        QTest::addColumn<bool>("rotated");
        QTest::newRow("empty") << qint64(0) << false << false;
        QTest::newRow("one byte below") << startup::kDiagnosticLogLimit - 1 << true << false;
        QTest::newRow("exactly 2 MiB") << startup::kDiagnosticLogLimit << true << false;
        QTest::newRow("one byte more") << startup::kDiagnosticLogLimit + 1 << false << true;
        QTest::newRow("one byte more, replaces .1") << startup::kDiagnosticLogLimit + 1 << true << true;
    }
    void rotatesOnlyAboveTheLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, olderExists);
        QFETCH(bool, rotated);
        const QByteArray content(size, 'x');
        const QString older = m_log + QStringLiteral(".1");
        if (size > 0)
            writeFile(m_log, content);
        if (olderExists)
            writeFile(older, QByteArrayLiteral("older generation\n"));

        // The handler was installed before the log was filled, so the size has to be looked at
        // when a message comes, not at installation.
        qInfo("after");

        const QByteArray now = readAll(m_log);
        QVERIFY(now.endsWith(" 4 after\n"));
        if (rotated) {
            // The new log holds this one line and its line break: 27 characters and 1, so 28
            // bytes.
            QCOMPARE(now.size(), linesOf(now).first().size() + 1);
            QCOMPARE(readAll(older), content);
        } else {
            // The filling has no line break, so the message follows it on the same line and only
            // the two ends can be compared.
            QVERIFY(now.startsWith(content));
            QCOMPARE(QFile::exists(older), olderExists);
            if (olderExists)
                QCOMPARE(readAll(older), QByteArrayLiteral("older generation\n"));
        }
    }

    void aLogThatCannotRotateDropsTheMessage() {
        const QByteArray full(startup::kDiagnosticLogLimit + 1, 'x');
        writeFile(m_log, full);
        // A folder in the older generation's place, with something in it, cannot be removed as a file.
        QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("qml.log.1/keep")));

        qWarning("dropped");

        // The full log neither grows nor loses a byte.
        QCOMPARE(readAll(m_log), full);
        QVERIFY(QFileInfo(m_log + QStringLiteral(".1")).isDir());
    }

    void aFolderThatIsMissingDropsTheMessage() {
        startup::installDiagnosticLog(m_folder->filePath(QStringLiteral("missing")));
        qWarning("dropped");
        QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("missing/qml.log"))));
        // Installing again points the log at another folder, and the earlier failure does not keep
        // later messages out.
        startup::installDiagnosticLog(m_folder->path());
        qWarning("kept");
        QVERIFY(readAll(m_log).endsWith(" 1 kept\n"));
    }

    // Each thread numbers its lines; with one lock around rotation and append every line arrives whole,
    // once, and in its thread's order, across the rotation that the volume forces.
    void threadsWritingAtOnceLeaveOnlyWholeLines() {
        constexpr int kThreads = 8;
        // A line here takes 32 bytes, so 80000 make 2560000: above the limit of 2 MiB, but below
        // twice that. A second rotation would replace the older file and lose its lines. The
        // payload pattern also needs one-digit threads and five-digit numbers.
        constexpr int kLines = 10000;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(QThread::create([t] {
                for (int n = 0; n < kLines; ++n)
                    qDebug("t%d n%05d", t, n);
            }));
        for (auto& thread : threads)
            thread->start();
        for (auto& thread : threads)
            QVERIFY(thread->wait(120000));

        const QByteArray older = readAll(m_log + QStringLiteral(".1"));
        QVERIFY2(!older.isEmpty(), "the volume passes the limit once");
        QVERIFY(older.size() > startup::kDiagnosticLogLimit);
        QVERIFY(older.endsWith('\n'));
        const QRegularExpression payload(QStringLiteral("\\At(\\d) n(\\d{5})\\z"));
        std::vector<int> next(kThreads, 0);
        // The older file comes first, which restores the order of writing.
        for (const QByteArray& line : linesOf(older) + linesOf(readAll(m_log))) {
            const auto match = kLineForm.match(QString::fromUtf8(line));
            QVERIFY2(match.hasMatch() && match.captured(2) == QLatin1String("0"), line.constData());
            const auto numbers = payload.match(match.captured(3));
            QVERIFY2(numbers.hasMatch(), line.constData());
            const int thread = numbers.captured(1).toInt();
            // The next number expected of this thread: a lost, doubled or swapped line shows up
            // here.
            QCOMPARE(numbers.captured(2).toInt(), next[thread]);
            ++next[thread];
        }
        // Lines missing at a thread's end leave no gap above, only a count that is too low.
        for (int t = 0; t < kThreads; ++t)
            QCOMPARE(next[t], kLines);
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_log;
    QtMessageHandler m_previous = nullptr;
};

QTEST_GUILESS_MAIN(DiagnosticLogTest)
#include "diagnostic_log_test.moc"
