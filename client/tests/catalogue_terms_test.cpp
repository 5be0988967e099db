#include <QFile>
#include <QTest>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

namespace {

using Messages = std::vector<std::pair<QString, QString>>;

// Every (source, translation) pair of a translation source file built into this test.
Messages readCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Messages messages;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source")
            source = xml.readElementText();
        else if (xml.name() == u"translation")
            messages.emplace_back(source, xml.readElementText());
    }
    return xml.hasError() ? Messages{} : messages;
}

} // namespace

// Each catalogue names the points unit with one word, so a balance, a package and a history entry read
// as the same thing.
class CatalogueTermsTest : public QObject {
    Q_OBJECT

private slots:
    void pointsUnitIsOneWord_data();
    void pointsUnitIsOneWord();
};

void CatalogueTermsTest::pointsUnitIsOneWord_data() {
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("otherWord");
    QTest::newRow("ja") << "zolte_ja.ts"
                        << "クレジット"
                        << "ポイント";
    QTest::newRow("ko") << "zolte_ko.ts"
                        << "크레딧"
                        << "포인트";
    QTest::newRow("zh_Hant") << "zolte_zh_Hant.ts"
                             << "積分"
                             << "點數";
}

void CatalogueTermsTest::pointsUnitIsOneWord() {
    QFETCH(QString, catalogue);
    QFETCH(QString, unit);
    QFETCH(QString, otherWord);
    const Messages messages = readCatalogue(QStringLiteral(":/catalogues/") + catalogue);
    QVERIFY2(!messages.empty(), "the catalogue is read");
    for (const auto& [source, translation] : messages) {
        const QByteArray where = (source + " -> " + translation).toUtf8();
        QVERIFY2(!translation.contains(otherWord), where.constData());
        if (source.contains(u"积分"))
            QVERIFY2(translation.contains(unit), where.constData());
    }
}

QTEST_GUILESS_MAIN(CatalogueTermsTest)
#include "catalogue_terms_test.moc"
