/*
 * Picks the interface language at start, loads its catalogues from the resources and stores later
 * choices. The constructor turns the override, the stored code or the system's languages into one
 * code, then settles on a language whose texts really loaded. After that the active language stays
 * as it is and only the stored choice moves, through choose(); comparing it with the startup
 * choice tells whether a restart is pending.
 */
#include "preferences/interface_language.h"

#include "preferences/settings_store.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QVariantMap>
#include <array>

namespace {

struct Language {
    const char* code;
    const char* label; // UTF-8; the "system" row is translated instead
    const char* localeName;
};

// The index is the value of selectedIndex and the argument of choose.
constexpr std::array<Language, 6> kLanguages{{
    {"system", "", ""},
    {"zh-Hans", "简体中文", "zh_CN"},
    {"zh-Hant", "繁體中文", "zh_TW"},
    {"en", "English", "en_US"},
    {"ja", "日本語", "ja_JP"},
    {"ko", "한국어", "ko_KR"},
}};

const QString kSettingsKey = QStringLiteral("interface/language");
const QString kSystem = QStringLiteral("system");
const QString kSourceLanguage = QStringLiteral("zh-Hans");
const QString kEnglish = QStringLiteral("en");

// Gives -1 for an unknown code. The comparison is case-sensitive, so "zh-hans" is not found.
int indexOf(const QString& code) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (code == QLatin1String(kLanguages[i].code))
            return static_cast<int>(i);
    return -1;
}

// Resource names use underscores: "zh-Hans" gives ":/i18n/zolte_zh_Hans.qm". The copy is needed
// because replace() edits the string in place.
QString catalogueOf(const QString& code) {
    return QStringLiteral(":/i18n/zolte_%1.qm")
        .arg(QString(code).replace(QLatin1Char('-'), QLatin1Char('_')));
}

} // namespace

// The pattern only looks ahead at the second kana, so that one can start the next match: three
// kana in a row get two joiners, after the first and after the second.
QString WholeWordsTranslator::translate(const char* context, const char* sourceText,
                                        const char* disambiguation, int n) const {
    QString text = QTranslator::translate(context, sourceText, disambiguation, n);
    // Katakana, its phonetic extensions and the half-width forms, each followed by another.
    static const QRegularExpression joined(
        QStringLiteral("([\\x{30A0}-\\x{30FF}\\x{31F0}-\\x{31FF}\\x{FF66}-\\x{FF9F}])"
                       "(?=[\\x{30A0}-\\x{30FF}\\x{31F0}-\\x{31FF}\\x{FF66}-\\x{FF9F}])"));
    // A null text tells Qt that this catalogue has no entry and that the next translator, English,
    // is to be asked; it must go back as null.
    if (!text.isNull())
        text.replace(joined, QStringLiteral("\\1\u2060"));
    return text;
}

InterfaceLanguage::InterfaceLanguage(const QString& overrideCode, QObject* parent)
    : QObject(parent) {
    // An override is not written to the settings, but it counts as both the startup and the stored
    // choice here, so no restart is pending until choose() changes it.
    QString choice =
        overrideCode.isEmpty() ? openSettings()->value(kSettingsKey, kSystem).toString() : overrideCode;
    // An unknown code falls back to following the system, which also keeps later table lookups of
    // the choice valid.
    if (indexOf(choice) < 0)
        choice = kSystem;
    m_startupChoice = choice;
    m_storedChoice = choice;

    QString effective = choice == kSystem ? systemLanguage(QLocale::system().uiLanguages()) : choice;
    // The source texts are themselves in zh-Hans, so that language needs no catalogue.
    if (effective != kSourceLanguage) {
        // English goes in first: the language's own catalogue, installed after it, is consulted first
        // and English fills its gaps.
        const bool englishLoaded = m_englishTranslator.load(catalogueOf(kEnglish));
        if (englishLoaded)
            QCoreApplication::installTranslator(&m_englishTranslator);
        if (effective != kEnglish) {
            // If the catalogue does not load, the active code drops to what the user will really
            // see: English when that loaded, otherwise the source language.
            if (m_languageTranslator.load(catalogueOf(effective)))
                QCoreApplication::installTranslator(&m_languageTranslator);
            else
                effective = englishLoaded ? kEnglish : kSourceLanguage;
        } else if (!englishLoaded) {
            effective = kSourceLanguage;
        }
    }
    m_activeCode = effective;
    // By now the code names a real language, not "system", and is in the table, so the index
    // cannot be -1.
    m_localeName = QLatin1String(kLanguages[static_cast<std::size_t>(indexOf(effective))].localeName);
    if (auto* application = QCoreApplication::instance())
        application->setProperty("zolteInterfaceLanguage", m_activeCode);
}

InterfaceLanguage::~InterfaceLanguage() {
    // A translator that loaded nothing was not installed, so only filled ones are removed.
    if (!m_languageTranslator.isEmpty())
        QCoreApplication::removeTranslator(&m_languageTranslator);
    if (!m_englishTranslator.isEmpty())
        QCoreApplication::removeTranslator(&m_englishTranslator);
}

QVariantList InterfaceLanguage::options() const {
    QVariantList list;
    for (const Language& language : kLanguages) {
        const QString code = QLatin1String(language.code);
        const QString label = code == kSystem ? QCoreApplication::translate("ZolteUI", "跟随系统")
                                              : QString::fromUtf8(language.label);
        list.append(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("label"), label}});
    }
    return list;
}

// The stored choice comes from the table or was checked against it, so this does not return -1.
int InterfaceLanguage::selectedIndex() const {
    return indexOf(m_storedChoice);
}

QString InterfaceLanguage::activeName() const {
    return QString::fromUtf8(kLanguages[static_cast<std::size_t>(indexOf(m_activeCode))].label);
}

bool InterfaceLanguage::choose(int index) {
    if (index < 0 || index >= static_cast<int>(kLanguages.size()))
        return false;
    const QString code = QLatin1String(kLanguages[static_cast<std::size_t>(index)].code);
    // Choosing the current entry again succeeds without a write or a signal.
    if (code == m_storedChoice)
        return true;
    const auto settings = openSettings();
    settings->setValue(kSettingsKey, code);
    // The write is forced now so that status() can report its failure; until it has succeeded, the
    // choice in memory stays as it was and no signal goes out.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        return false;
    m_storedChoice = code;
    emit selectionChanged();
    return true;
}

QString InterfaceLanguage::systemLanguage(const QStringList& tags) {
    for (const QString& tag : tags) {
        // Lower case and a single separator let "zh_TW" and "zh-tw" split into the same parts,
        // "zh" and "tw".
        const QStringList parts =
            tag.toLower().replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'));
        const QString& primary = parts.first();
        // The script is looked at before the region: "zh-Hans-HK" gives zh-Hans, although "zh-HK"
        // gives zh-Hant. With no hint, "zh" means zh-Hans and "yue" means zh-Hant.
        if (primary == QLatin1String("zh") || primary == QLatin1String("yue")) {
            if (parts.contains(QLatin1String("hans")))
                return QStringLiteral("zh-Hans");
            for (const char* traditional : {"hant", "tw", "hk", "mo"})
                if (parts.contains(QLatin1String(traditional)))
                    return QStringLiteral("zh-Hant");
            return primary == QLatin1String("yue") ? QStringLiteral("zh-Hant") : QStringLiteral("zh-Hans");
        }
        // Languages outside the table are passed over: "fr-FR" followed by "ja-JP" gives "ja".
        if (primary == QLatin1String("en") || primary == QLatin1String("ja") ||
            primary == QLatin1String("ko"))
            return primary;
    }
    return kEnglish;
}
