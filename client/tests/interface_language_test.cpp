/*
 * Checks how InterfaceLanguage chooses, loads and stores the language of the interface. A test
 * stores a choice or passes a code to the constructor, builds the service, and reads back its
 * codes, its options and translated text. The active language is fixed when the service is built;
 * choose changes only the selection and what the next start will read. Source texts are Simplified
 * Chinese, so they come back unchanged when no translator applies.
 */
#include "preferences/interface_language.h"
#include "preferences/settings_store.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// translate returns the source text itself when no installed translator knows it, so a catalogue
// that failed to load shows up as Chinese text.
QString translated(const char* source) {
    return QCoreApplication::translate("ZolteUI", source);
}

// An invalid QVariant removes the key, which differs from storing an empty string; both cases are
// tested below.
void storeChoice(const QVariant& value) {
    auto settings = openSettings();
    if (value.isValid())
        settings->setValue("interface/language", value);
    else
        settings->remove("interface/language");
}

} // namespace

class InterfaceLanguageTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls initMain before it builds the application object, so folders and locale
    // variables are set before the application starts.
    static void initMain() {
        isolateUserFolders();
        // The system's preferred languages, as the locale reports them: Japanese first.
        qputenv("LANGUAGE", "ja_JP:en_US");
        // LC_ALL outranks LANG and the single LC_ variables, whatever the machine running the test
        // has set.
        qputenv("LC_ALL", "ja_JP.UTF-8");
    }

private slots:
    // Clears the choice left by the test before, so a test that stores nothing follows the system.
    void init() { storeChoice({}); }

    void systemLanguageMapping_data();
    void systemLanguageMapping();
    void unknownStoredChoiceFollowsTheSystem_data();
    void unknownStoredChoiceFollowsTheSystem();
    void englishCatalogueIsLoadedAndTranslates();
    void sourceLanguageNeedsNoCatalogue();
    void languageCatalogueIsConsultedBeforeEnglish();
    void optionsListTheTableInOrder();
    void chooseStoresForTheNextStart();
    void chooseRejectsIndexesOutsideTheTable();
    void translatorsLeaveWithTheService();
};

// Tags are tried in order and the first known one decides: fr-FR matches nothing, so zh-HK gives
// zh-Hant. A script outranks a region, so zh-Hans-HK stays zh-Hans. Without a script, HK, MO and
// TW mean zh-Hant and the other zh rows zh-Hans, while yue gives zh-Hant even with CN. If nothing
// matches, the result is en.
void InterfaceLanguageTest::systemLanguageMapping_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fr-FR then zh-HK") << QStringList{"fr-FR", "zh-HK"} << "zh-Hant";
    QTest::newRow("zh-SG") << QStringList{"zh-SG"} << "zh-Hans";
    QTest::newRow("zh_Hant_TW") << QStringList{"zh_Hant_TW"} << "zh-Hant";
    QTest::newRow("zh-Hans-HK (script wins)") << QStringList{"zh-Hans-HK"} << "zh-Hans";
    QTest::newRow("zh-TW") << QStringList{"zh-TW"} << "zh-Hant";
    QTest::newRow("zh-MO") << QStringList{"zh-MO"} << "zh-Hant";
    QTest::newRow("zh alone") << QStringList{"zh"} << "zh-Hans";
    QTest::newRow("yue-CN") << QStringList{"yue-CN"} << "zh-Hant";
    QTest::newRow("YUE upper case") << QStringList{"YUE"} << "zh-Hant";
    QTest::newRow("ja-JP") << QStringList{"ja-JP"} << "ja";
    QTest::newRow("ko-KR") << QStringList{"ko-KR"} << "ko";
    QTest::newRow("en-GB") << QStringList{"en-GB"} << "en";
    QTest::newRow("de-DE alone") << QStringList{"de-DE"} << "en";
    QTest::newRow("no tags") << QStringList{} << "en";
    QTest::newRow("empty tag skipped") << QStringList{"", "ko"} << "ko";
    QTest::newRow("first match wins") << QStringList{"ja", "zh-CN"} << "ja";
}

void InterfaceLanguageTest::systemLanguageMapping() {
    QFETCH(QStringList, tags);
    QFETCH(QString, expected);
    QCOMPARE(InterfaceLanguage::systemLanguage(tags), expected);
}

void InterfaceLanguageTest::unknownStoredChoiceFollowsTheSystem_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("fr") << QVariant("fr");
    QTest::newRow("empty") << QVariant("");
    QTest::newRow("missing") << QVariant();
    QTest::newRow("system") << QVariant("system");
}

void InterfaceLanguageTest::unknownStoredChoiceFollowsTheSystem() {
    QFETCH(QVariant, stored);
    storeChoice(stored);
    InterfaceLanguage language;
    // Index 0 is the "system" entry, so an unknown code such as fr is shown as following the
    // system.
    QCOMPARE(language.selectedIndex(), 0);
    // The system language is Japanese here because of the variables set in initMain.
    QCOMPARE(language.activeCode(), QStringLiteral("ja"));
    QCOMPARE(language.localeName(), QStringLiteral("ja_JP"));
    QVERIFY(!language.pendingRestart());
}

void InterfaceLanguageTest::englishCatalogueIsLoadedAndTranslates() {
    storeChoice("en");
    InterfaceLanguage language;
    QCOMPARE(language.activeCode(), QStringLiteral("en"));
    QCOMPARE(language.activeName(), QStringLiteral("English"));
    QCOMPARE(language.localeName(), QStringLiteral("en_US"));
    // Indexes follow the options table: 0 system, 1 zh-Hans, 2 zh-Hant, 3 en, 4 ja, 5 ko.
    QCOMPARE(language.selectedIndex(), 3);
    // The active code is published as an application property, the same one that the heartbeat
    // test sets for its Accept-Language header.
    QCOMPARE(qApp->property("zolteInterfaceLanguage").toString(), QStringLiteral("en"));
    QCOMPARE(translated("跟随系统"), QStringLiteral("System default"));
    QCOMPARE(translated("已清除无法读取的已存密码，请重新输入。"),
             QStringLiteral(
                 "The stored password that has been deleted and cannot be read, please re-introduce it."));
    QCOMPARE(translated("更新已取消"), QStringLiteral("Update is cancelled."));
}

void InterfaceLanguageTest::sourceLanguageNeedsNoCatalogue() {
    // A code given to the constructor decides the language; no choice is stored here, and the
    // system would have given ja.
    InterfaceLanguage language(QStringLiteral("zh-Hans"));
    QCOMPARE(language.activeCode(), QStringLiteral("zh-Hans"));
    QCOMPARE(language.activeName(), QStringLiteral("简体中文"));
    QCOMPARE(language.localeName(), QStringLiteral("zh_CN"));
    QCOMPARE(translated("跟随系统"), QStringLiteral("跟随系统"));
}

// The Japanese text comes with its katakana word bound by word joiners, so that it never breaks inside.
void InterfaceLanguageTest::languageCatalogueIsConsultedBeforeEnglish() {
    for (const auto& [code, expected] :
         {std::pair{"ja", "シ\u2060ス\u2060テ\u2060ムに合わせる"}, std::pair{"ko", "시스템 설정 따르기"},
          std::pair{"zh-Hant", "跟隨系統"}}) {
        // The service lives for one pass of the loop, so its translators are gone before the next
        // language loads.
        InterfaceLanguage language(QString::fromLatin1(code));
        QCOMPARE(language.activeCode(), QString::fromLatin1(code));
        // English would give "System default" for this source text, so each expected text proves
        // that the language's own catalogue answered first.
        QCOMPARE(translated("跟随系统"), QString::fromUtf8(expected));
        QCOMPARE(language.options().first().toMap().value("label").toString(), QString::fromUtf8(expected));
    }
}

void InterfaceLanguageTest::optionsListTheTableInOrder() {
    InterfaceLanguage language(QStringLiteral("en"));
    const QVariantList options = language.options();
    QCOMPARE(options.size(), 6);
    const QStringList codes{"system", "zh-Hans", "zh-Hant", "en", "ja", "ko"};
    // Only the system entry is translated into the active language; each language is listed under
    // its own name.
    const QStringList labels{"System default", "简体中文", "繁體中文", "English", "日本語", "한국어"};
    for (int i = 0; i < options.size(); ++i) {
        QCOMPARE(options[i].toMap().value("code").toString(), codes[i]);
        QCOMPARE(options[i].toMap().value("label").toString(), labels[i]);
    }
}

void InterfaceLanguageTest::chooseStoresForTheNextStart() {
    storeChoice("en");
    InterfaceLanguage language;
    QSignalSpy changed(&language, &InterfaceLanguage::selectionChanged);

    // The same language again: true, nothing written, no signal.
    storeChoice({});
    // The stored value was cleared after the service read it, so any write by this call would be
    // visible in the check below.
    QVERIFY(language.choose(3));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!openSettings()->contains("interface/language"));

    QVERIFY(language.choose(4));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(language.selectedIndex(), 4);
    QVERIFY(language.pendingRestart());
    // The running language stays English although ja is now stored; it takes effect when a service
    // is next built.
    QCOMPARE(language.activeCode(), QStringLiteral("en"));
    QCOMPARE(openSettings()->value("interface/language").toString(), QStringLiteral("ja"));

    // Going back to the running language is a real change of selection, so it signals again, but
    // no restart is needed any more.
    QVERIFY(language.choose(3));
    QCOMPARE(changed.count(), 2);
    QVERIFY(!language.pendingRestart());
}

void InterfaceLanguageTest::chooseRejectsIndexesOutsideTheTable() {
    InterfaceLanguage language(QStringLiteral("en"));
    QSignalSpy changed(&language, &InterfaceLanguage::selectionChanged);
    // The table has indexes 0 to 5, so -1 and 6 are the nearest values outside it. A rejected
    // index leaves the selection alone and sends no signal.
    QVERIFY(!language.choose(-1));
    QVERIFY(!language.choose(6));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(language.selectedIndex(), 3);
}

void InterfaceLanguageTest::translatorsLeaveWithTheService() {
    {
        // The inner scope destroys the service before the last check. Its translators must go with
        // it, so the source text comes back.
        InterfaceLanguage language(QStringLiteral("ko"));
        QCOMPARE(translated("跟随系统"), QStringLiteral("시스템 설정 따르기"));
    }
    QCOMPARE(translated("跟随系统"), QStringLiteral("跟随系统"));
}

QTEST_GUILESS_MAIN(InterfaceLanguageTest)
#include "interface_language_test.moc"
