// Where the RTC bridge library is loaded from. This program sits in a folder of its own, without the
// bridge beside it, as a shipped program whose bridge is missing would.

#include "build_tree_rtc_bridge.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Whether the program holds the text in either form a string of its own would take: 8-bit, or the
// UTF-16 of a QString literal.
bool holds(const QByteArray& program, const QString& text) {
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype{2});
    return program.contains(text.toUtf8()) || program.contains(utf16);
}

} // namespace

class BridgeLocationTest : public QObject {
    Q_OBJECT

private slots:
    // The shipped program looks beside itself and nowhere else: with nothing there it has no engine,
    // whatever library sits where the build made one.
    void shippedProgramLoadsOnlyBesideItself() {
        QVERIFY(QFile::exists(QStringLiteral(BRIDGE_BUILD_FILE)));
        QCOMPARE(QFileInfo(rtcBridgeBesideProgram()).absolutePath(), QCoreApplication::applicationDirPath());
        QVERIFY(!QFile::exists(rtcBridgeBesideProgram()));
        const auto bridge = nativeRtcBridge();
        QCOMPARE(bridge->create(), nullptr);
    }

    void shippedProgramCarriesNoBuildPath() {
        QFile program(QStringLiteral(SHIPPED_PROGRAM));
        QVERIFY2(program.open(QIODevice::ReadOnly), qPrintable(program.errorString()));
        const QByteArray image = program.readAll();
        QVERIFY(holds(image, QFileInfo(QStringLiteral(BRIDGE_BUILD_FILE)).fileName()));
        QVERIFY(!holds(image, QStringLiteral(BRIDGE_BUILD_FILE)));
    }

    // The build's test programs also find the bridge where the build made it.
    void testProgramFindsTheBuildTreeBridge() {
        QCOMPARE(buildTreeRtcBridgeFiles().value(1), QStringLiteral(BRIDGE_BUILD_FILE));
        const auto bridge = buildTreeRtcBridge();
        RtcBridge::Handle engine = bridge->create();
        QVERIFY(engine);
        bridge->destroy(engine);
    }
};

QTEST_GUILESS_MAIN(BridgeLocationTest)
#include "bridge_location_test.moc"
