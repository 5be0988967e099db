// The demo's reference picture: the build leaves it in the demo's folder, the client's reference import
// takes it, and the guide the demo prints says that Start AI needs one and where this one is.
#include "controller/reference_image.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

class DemoReferenceTest : public QObject {
    Q_OBJECT

private slots:
    void theClientTakesThePictureAsAReference() {
        const QString picture = QStringLiteral(ZOLTE_DEMO_REFERENCE);
        QVERIFY2(QFileInfo::exists(picture), qPrintable(picture));
        const reference_image::Outcome outcome = reference_image::encodeReference(picture);
        QCOMPARE(outcome.failure, reference_image::Failure::None);
        QVERIFY(!outcome.jpeg.isEmpty());
    }

    void theGuideNamesThePictureAndWhyItIsNeeded_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("the client's own words")
            << QStringLiteral("\"Import and select a reference image before starting AI.\"");
        QTest::newRow("the picture in the demo's folder, by the path a person can open from any folder")
            << QStringLiteral("$demo_dir/") + QFileInfo(QStringLiteral(ZOLTE_DEMO_REFERENCE)).fileName();
    }
    void theGuideNamesThePictureAndWhyItIsNeeded() {
        QFETCH(QString, text);
        QFile script(QStringLiteral(ZOLTE_DEMO_SCRIPT));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString all = QString::fromUtf8(script.readAll());
        const QString guide =
            all.section(QStringLiteral("<<GUIDE"), 1, 1).section(QStringLiteral("\nGUIDE"), 0, 0);
        QVERIFY2(guide.contains(text), qPrintable(guide));
    }
};

QTEST_GUILESS_MAIN(DemoReferenceTest)
#include "demo_reference_test.moc"
