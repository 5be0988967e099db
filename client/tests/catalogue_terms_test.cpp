#include "controller/live_rules.h"
#include "preferences/interface_language.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

namespace {

struct Message {
    QString source;
    QString translation; // a text with a count: its plural forms, one after the other
    bool finished = true;
    QStringList forms; // a text with a count: its plural forms
};
using Messages = std::vector<Message>;

// The plural forms of the translation whose start the reader stands on, up to its end.
QStringList numerusForms(QXmlStreamReader& xml) {
    QStringList forms;
    while (xml.readNextStartElement())
        forms.append(xml.readElementText());
    return forms;
}

// Every message of a translation source file built into this test.
Messages readCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Messages messages;
    QXmlStreamReader xml(&file);
    QString source;
    bool numerus = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"message") {
            numerus = xml.attributes().value(QLatin1String("numerus")) == u"yes";
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            const QStringList forms = numerus ? numerusForms(xml) : QStringList();
            messages.push_back(
                {source, numerus ? forms.join(QLatin1Char(' ')) : xml.readElementText(), finished, forms});
        }
    }
    return xml.hasError() ? Messages{} : messages;
}

// The text of one C++ literal body: the escapes the sources use, the rest as UTF-8.
QString unescaped(const QString& body) {
    QString text;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.at(i) != u'\\' || i + 1 == body.size()) {
            text.append(body.at(i));
            continue;
        }
        const QChar next = body.at(++i);
        text.append(next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next);
    }
    return text;
}

// Where the client's translated texts are written: folders under the client's sources, the files to read
// there, and what stands before the text's literal in a call that translates it.
struct TextSources {
    QStringList folders;
    QStringList files;
    QString mark;
};

// The texts the client's services hand to the interface: marked QT_TRANSLATE_NOOP("ZolteUI", ...) (with a
// count QT_TRANSLATE_N_NOOP) or translated at once with QCoreApplication::translate("ZolteUI", ...).
const TextSources kServiceTexts{{QStringLiteral("/src"), QStringLiteral("/media")},
                                {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                                QStringLiteral("(?:QT_TRANSLATE_(?:N_)?NOOP|QCoreApplication::translate)"
                                               "\\(\\s*\"ZolteUI\"\\s*,\\s*")};
// Every text the interface shows itself: qsTranslate("ZolteUI", ...) in its QML and JavaScript files.
const TextSources kInterfaceTexts{{QStringLiteral("/qml")},
                                  {QStringLiteral("*.qml"), QStringLiteral("*.js")},
                                  QStringLiteral("qsTranslate\\(\\s*\"ZolteUI\"\\s*,\\s*")};

// The texts of `sources` (their tests left out), adjacent literals joined; `marks` counts every call that
// gives a literal, so none is skipped. A call with a count has its disambiguation and count after the text.
QSet<QString> markedTexts(const TextSources& sources, int* marks) {
    // A string literal's body: anything but a quote or a backslash, or an escaped character.
    const QString body = QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"");
    const QRegularExpression marked(sources.mark + QStringLiteral("((?:") + body +
                                    QStringLiteral("\\s*)+)[,)]"));
    const QRegularExpression literal(body);
    const QRegularExpression use(sources.mark + QStringLiteral("\""));
    QSet<QString> texts;
    *marks = 0;
    for (const QString& folder : sources.folders) {
        QDirIterator files(QDir::cleanPath(QStringLiteral(ZOLTE_CLIENT_SOURCE_DIR) + folder), sources.files,
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (path.contains(QLatin1String("/tests/")) || !file.open(QIODevice::ReadOnly))
                continue;
            const QString code = QString::fromUtf8(file.readAll());
            for (auto uses = use.globalMatch(code); uses.hasNext(); uses.next())
                ++*marks;
            for (const QRegularExpressionMatch& found : marked.globalMatch(code)) {
                QString text;
                for (const QRegularExpressionMatch& part : literal.globalMatch(found.captured(1)))
                    text += unescaped(part.captured(1));
                texts.insert(text);
                --*marks;
            }
        }
    }
    return texts;
}

} // namespace

// Each catalogue names the points unit with one word, so a balance, a package and a history entry read
// as the same thing; every text the client shows, from its services or its interface, is in every
// catalogue; and every text with a count has the plural forms of the catalogue's language.
class CatalogueTermsTest : public QObject {
    Q_OBJECT

private slots:
    void pointsUnitIsOneWord_data();
    void pointsUnitIsOneWord();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void countsHaveTheirPluralForms_data();
    void countsHaveTheirPluralForms();
    void katakanaWordsStayWhole();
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
    for (const Message& message : messages) {
        const QByteArray where = (message.source + " -> " + message.translation).toUtf8();
        QVERIFY2(!message.translation.contains(otherWord), where.constData());
        if (message.source.contains(u"积分"))
            QVERIFY2(message.translation.contains(unit), where.constData());
    }
}

void CatalogueTermsTest::everyTextIsTranslated_data() {
    QTest::addColumn<QString>("catalogue");
    for (const char* language : {"en", "ja", "ko", "zh_Hant"})
        QTest::newRow(language) << QStringLiteral("zolte_%1.ts").arg(QLatin1String(language));
}

// Every text reaches the screen as it is written in the sources; a missing or unfinished entry shows the
// source language instead. A stop message of a service reaches the final status as the cause it leaves
// (its settlement clause cut off), which needs an entry of its own.
void CatalogueTermsTest::everyTextIsTranslated() {
    QFETCH(QString, catalogue);
    QHash<QString, QString> translated;
    for (const Message& message : readCatalogue(QStringLiteral(":/catalogues/") + catalogue))
        if (message.finished && !message.translation.isEmpty())
            translated.insert(message.source, message.translation);
    QVERIFY2(!translated.isEmpty(), "the catalogue is read");
    int unread = 0;
    const QSet<QString> serviceTexts = markedTexts(kServiceTexts, &unread);
    QCOMPARE(unread, 0);
    QVERIFY(serviceTexts.size() > 100);
    QVERIFY(serviceTexts.contains(QStringLiteral("连接中断，AI 已停止，账单核实中")));
    QVERIFY(serviceTexts.contains(QStringLiteral("摄像头已就绪"))); // translated where it is written
    const QSet<QString> interfaceTexts = markedTexts(kInterfaceTexts, &unread);
    QCOMPARE(unread, 0);
    QVERIFY(interfaceTexts.size() > 500);
    QVERIFY(interfaceTexts.contains(QStringLiteral("界面预览")));
    QVERIFY(interfaceTexts.contains(QStringLiteral("把 AI 影像，\n带进直播")));
    QStringList missing;
    for (const QString& text : serviceTexts | interfaceTexts)
        if (!translated.contains(text))
            missing.append(text);
    for (const QString& text : serviceTexts) {
        // A text that begins with a separator is a clause appended to another, never a message.
        const bool clause = text.startsWith(u'，') || text.startsWith(u'；');
        const QString cause = clause ? QString() : live_rules::stopCause(text);
        if (!cause.isEmpty() && cause != text && !translated.contains(cause))
            missing.append(cause + QStringLiteral(" (the cause of \"") + text + QStringLiteral("\")"));
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void CatalogueTermsTest::countsHaveTheirPluralForms_data() {
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("forms");
    QTest::newRow("en") << "zolte_en.ts" << 2; // one, other
    QTest::newRow("ja") << "zolte_ja.ts" << 1;
    QTest::newRow("ko") << "zolte_ko.ts" << 1;
    QTest::newRow("zh_Hant") << "zolte_zh_Hant.ts" << 1;
}

// A text with a count ("%n", or "%1" where the count is shown grouped) is one message with a form for
// each plural form of the language, each keeping every place the source fills in.
void CatalogueTermsTest::countsHaveTheirPluralForms() {
    QFETCH(QString, catalogue);
    QFETCH(int, forms);
    const Messages messages = readCatalogue(QStringLiteral(":/catalogues/") + catalogue);
    QVERIFY2(!messages.empty(), "the catalogue is read");
    static const QRegularExpression place(QStringLiteral("%[n1-9]"));
    int counts = 0;
    for (const Message& message : messages) {
        const QByteArray where = message.source.toUtf8();
        if (message.source.contains(QLatin1String("%n")))
            QVERIFY2(!message.forms.isEmpty(), where.constData());
        if (message.forms.isEmpty())
            continue;
        ++counts;
        QVERIFY2(message.forms.size() == forms, where.constData());
        for (const QString& form : message.forms) {
            QVERIFY2(!form.isEmpty(), where.constData());
            for (const QRegularExpressionMatch& found : place.globalMatch(message.source))
                QVERIFY2(form.contains(found.captured()), (where + " -> " + form.toUtf8()).constData());
        }
    }
    QVERIFY2(counts >= 20, "the texts with a count are read");
}

// Every Japanese text reaches the interface with its katakana words kept whole: line breaking, which may
// break between any two kana, finds no place to break inside one, whatever width a text wraps at.
void CatalogueTermsTest::katakanaWordsStayWhole() {
    const InterfaceLanguage language(QStringLiteral("ja"));
    QCOMPARE(language.activeCode(), QStringLiteral("ja"));
    const Messages messages = readCatalogue(QStringLiteral(":/catalogues/zolte_ja.ts"));
    QVERIFY2(!messages.empty(), "the catalogue is read");
    const auto katakana = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x30A0 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) || (u >= 0xFF66 && u <= 0xFF9F);
    };
    int withKatakana = 0;
    QStringList broken;
    for (const Message& message : messages) {
        const QByteArray source = message.source.toUtf8();
        const QString text = QCoreApplication::translate("ZolteUI", source.constData(), nullptr,
                                                         message.forms.isEmpty() ? -1 : 2);
        withKatakana += std::any_of(text.cbegin(), text.cend(), katakana) ? 1 : 0;
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
        for (qsizetype at = lines.toNextBoundary(); at > 0 && at < text.size(); at = lines.toNextBoundary())
            if (katakana(text.at(at - 1)) && katakana(text.at(at))) {
                broken.append(text + QStringLiteral(" (at \"") + text.mid(at - 1, 2) + QStringLiteral("\")"));
                break;
            }
    }
    QVERIFY2(withKatakana > 100, "the Japanese texts are translated");
    QVERIFY2(broken.isEmpty(),
             qPrintable(QString::number(broken.size()) + QStringLiteral(" texts may break a word:\n") +
                        broken.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(CatalogueTermsTest)
#include "catalogue_terms_test.moc"
