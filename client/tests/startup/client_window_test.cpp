// The main window of the shipped client under openbox, driven with xdotool as a person would: the
// title bar moves it, a double click maximizes and restores it, the left strip resizes it, the
// top-right corner does not, and the close button ends the idle client with 0. Screenshots of both
// themes in Chinese and English go to the build's screenshots folder. The pointer acts once the window
// takes it (its own buttons laid out and still, as the test build's item map shows them), and again only
// where X would give its press to another window than the client's. The English window reads no font
// made for Chinese characters it does not show.
#include "support/client_run.h"
#include "support/hands.h"
#include "support/item_map.h"
#include "support/x_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

constexpr int kWindowMs = 30000;
constexpr int kExitMs = 30000;
// The title bar's height at full size and a place on it that no control takes.
constexpr int kTitleBarMiddle = 28;
constexpr int kEmptyTitleBarX = 500;
// A pointer travel past the drag distance of the platform (10 pixels under X11).
constexpr int kPastDragDistance = 16;

// A client with its window up on a screen with a window manager, ready for the pointer.
struct OpenWindow {
    XSession x{{{1920, 1080}, true}};
    ClientHome home;
    ItemMap items;
    Hands hands{x, items};
    std::unique_ptr<ClientRun> run;
    quint64 window = 0;

    bool open(const QString& language = QStringLiteral("zh-Hans")) {
        if (!x.ready())
            return false;
        home.setLanguage(language);
        run = std::make_unique<ClientRun>(x, home, QStringList(), items.environment());
        window = run->start() ? run->waitForWindow(kWindowMs) : 0;
        if (!window) {
            qWarning().noquote() << "no window:" << run->describe();
            return false;
        }
        return waitUntil([&] { return items.stillPlace(QStringLiteral("windowClose")).has_value(); },
                         kWindowMs);
    }
    [[nodiscard]] QRect geometry() const { return x.geometry(window); }
    bool settlesAt(const std::function<bool(const QRect&)>& wanted) const {
        return waitUntil([&] { return wanted(geometry()); }, 10000);
    }
    // Drags along `path` until the window settles as `wanted`. A press that would go to no window of the
    // client is made again. Once the client has the press, the window system's loop that the client
    // starts takes the pointer when it comes: the button stays down and the pointer moves on to the end
    // again until the window follows it there. A drag the client had whose window never follows fails,
    // and is named.
    bool dragUntil(const QList<QPoint>& path, const std::function<bool(const QRect&)>& wanted) const {
        QDeadlineTimer deadline(kWindowMs);
        while (!x.pointerOverWindowOf(path.first(), items.clientPid())) {
            if (deadline.hasExpired()) {
                qWarning().noquote() << "no window of the client under the press at" << path.first();
                return false;
            }
            qWarning().noquote() << "the press would go to another window than the client's: once more";
        }
        x.press(path.first());
        x.moveThrough(path.mid(1));
        const QPoint end = path.last();
        const bool followed = waitUntil(
            [&] {
                if (wanted(geometry()))
                    return true;
                x.moveThrough({end + QPoint(1, 1), end});
                return wanted(geometry());
            },
            static_cast<int>(deadline.remainingTime()));
        x.release();
        if (followed && settlesAt(wanted))
            return true;
        qWarning().noquote() << "the drag from" << path.first()
                             << "reached the client (its window was under the"
                             << "press), and the window did not follow it to" << end;
        return false;
    }
};

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString screenshotFolder() {
    const QString folder = qEnvironmentVariable("ZOLTE_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

// The window's picture as the screen shows it.
QImage windowPicture(const OpenWindow& open) {
    const QString path = QDir::temp().filePath(QStringLiteral("zolte-window-%1.png").arg(open.run->pid()));
    if (!open.x.screenshot(path))
        return {};
    const QImage screen(path);
    QFile::remove(path);
    return screen.copy(open.geometry());
}

// The brightness of the page area, well away from every control.
int pageBrightness(const QImage& picture) {
    return picture.isNull() ? -1 : qGray(picture.pixel(picture.width() / 2, picture.height() * 3 / 4));
}

// The font files a fontconfig tool prints, one a line, as "path" or "path: " (empty without the tool).
QStringList fontFiles(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(kWindowMs) || process.exitCode() != 0)
        return {};
    QStringList files;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        QString file = QString::fromLocal8Bit(line).trimmed();
        if (file.endsWith(QLatin1Char(':')))
            file.chop(1);
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

// The files a live process has mapped, from /proc.
QStringList mappedFiles(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    // "address perms offset device inode path": the path is what follows the fifth field.
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (const QList<QByteArray> fields = line.simplified().split(' '); fields.size() >= 6)
            files.append(QString::fromLocal8Bit(fields.mid(5).join(' ')));
    files.removeDuplicates();
    return files;
}

} // namespace

class ClientWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The window system's move loop takes the drag once the pointer has passed the drag distance, and
    // moves the window as far as the pointer goes from there.
    void titleBarDragMovesTheWindow() {
        OpenWindow open;
        QVERIFY2(open.open(), qPrintable(open.x.problem()));
        const QRect before = open.geometry();
        const QPoint grab = before.topLeft() + QPoint(kEmptyTitleBarX, kTitleBarMiddle);
        const QPoint pastDragDistance = grab + QPoint(kPastDragDistance, 0);
        QVERIFY2(open.dragUntil({grab, pastDragDistance, grab + QPoint(150, 100)},
                                [&](const QRect& now) {
                                    return now == before.translated(150 - kPastDragDistance, 100);
                                }),
                 qPrintable(QStringLiteral("%1,%2").arg(open.geometry().x()).arg(open.geometry().y())));
    }

    void doubleClickMaximizesAndRestores() {
        OpenWindow open;
        QVERIFY2(open.open(), qPrintable(open.x.problem()));
        const QRect before = open.geometry();
        QVERIFY(open.hands.clickAt(
            before.topLeft() + QPoint(kEmptyTitleBarX, kTitleBarMiddle),
            [&] { return open.x.maximized(open.window); }, 2));
        QVERIFY(open.settlesAt([](const QRect& now) { return now == QRect(0, 0, 1920, 1080); }));

        QVERIFY(open.hands.clickAt(
            QPoint(kEmptyTitleBarX, kTitleBarMiddle), [&] { return !open.x.maximized(open.window); }, 2));
        QVERIFY2(open.settlesAt([&](const QRect& now) { return now == before; }),
                 qPrintable(describe(open.geometry())));
    }

    void leftStripResizes() {
        OpenWindow open;
        QVERIFY2(open.open(), qPrintable(open.x.problem()));
        const QRect before = open.geometry();
        const QPoint strip(before.left() + 2, before.center().y());
        QVERIFY2(open.dragUntil({strip, strip - QPoint(50, 0), strip - QPoint(100, 0)},
                                [&](const QRect& now) { return now == before.adjusted(-100, 0, 0, 0); }),
                 qPrintable(QStringLiteral("%1 %2x%3")
                                .arg(open.geometry().x())
                                .arg(open.geometry().width())
                                .arg(open.geometry().height())));
    }

    // The outermost 6 x 6 pixels there belong to no resize area.
    void topRightCornerDoesNotResize() {
        OpenWindow open;
        QVERIFY2(open.open(), qPrintable(open.x.problem()));
        const QRect before = open.geometry();
        const QPoint corner(before.right() - 2, before.top() + 2);
        const QPoint end = corner + QPoint(80, -60);
        const ItemMap::Clicks clicks = open.items.clicks();
        open.x.drag(corner, end);
        // Whatever the press started has ended once the client has had the release.
        QVERIFY(waitUntil(
            [&] {
                const ItemMap::Clicks now = open.items.clicks();
                return now.count > clicks.count && now.last == end;
            },
            kWindowMs));
        QCOMPARE(open.geometry().size(), before.size());
    }

    void closeButtonEndsTheIdleClient() {
        OpenWindow open;
        QVERIFY2(open.open(), qPrintable(open.x.problem()));
        const QRect frame = open.geometry();
        // "windowClose": the last of the three 40-pixel window buttons, 12 pixels from the right edge.
        QVERIFY(open.hands.clickAt(QPoint(frame.right() - 12 - 20, frame.top() + kTitleBarMiddle),
                                   [&] { return !open.run->running(); }));
        QCOMPARE(open.run->waitForExit(kExitMs), 0);
    }

    // The signed-out English window shows no Chinese character: it reads no font file made for them (a
    // few MiB of a large font held in memory), unless the interface's own family resolves to one.
    void englishStartReadsNoHanFont() {
        const QStringList hanFonts =
            fontFiles(QStringLiteral("fc-list"), {QStringLiteral(":charset=4e2d"), QStringLiteral("file")});
        if (hanFonts.isEmpty())
            QSKIP("fontconfig lists no font with Chinese characters here");
        QStringList interfaceFonts;
        for (const QString& family : {QStringLiteral("Segoe UI"), QStringLiteral("Microsoft YaHei UI")})
            interfaceFonts += fontFiles(QStringLiteral("fc-match"),
                                        {QStringLiteral("-f"), QStringLiteral("%{file}\n"), family});
        OpenWindow open;
        QVERIFY2(open.open(QStringLiteral("en")), qPrintable(open.x.problem()));
        QStringList read;
        for (const QString& file : mappedFiles(open.run->pid()))
            if (hanFonts.contains(file) && !interfaceFonts.contains(file))
                read.append(file);
        QVERIFY2(read.isEmpty(), qPrintable(QStringLiteral("the signed-out English window has read %1")
                                                .arg(read.join(QStringLiteral(", ")))));
    }

    void screenshots_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("zh-Hans") << QStringLiteral("zh-Hans");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void screenshots() {
        QFETCH(QString, language);
        OpenWindow open;
        QVERIFY2(open.open(language), qPrintable(open.x.problem()));
        QImage light;
        QVERIFY(waitUntil([&] { return pageBrightness(light = windowPicture(open)) > 200; }, kWindowMs));
        QVERIFY(light.save(screenshotFolder() + QStringLiteral("/startup-%1-light.png").arg(language)));

        // The theme button sits left of the three window buttons.
        const QRect frame = open.geometry();
        QImage dark;
        QVERIFY(open.hands.clickAt(QPoint(frame.right() - 12 - 120 - 10 - 28, frame.top() + kTitleBarMiddle),
                                   [&] { return pageBrightness(dark = windowPicture(open)) < 80; }));
        QVERIFY(dark.save(screenshotFolder() + QStringLiteral("/startup-%1-dark.png").arg(language)));
    }
};

QTEST_GUILESS_MAIN(ClientWindowTest)
#include "client_window_test.moc"
