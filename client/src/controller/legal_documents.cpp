/*
 * Loads a legal document from the client's resources by key and language. Both values are checked
 * against fixed lists before they shape a path, so callers can't reach other resources through
 * them. The Simplified Chinese master is required, and a translation is only ever placed in front
 * of it.
 */
#include "controller/legal_documents.h"

#include "ui_text.h"

#include <QFile>
#include <QStringList>
#include <array>

namespace legal_documents {

namespace {

struct Entry {
    const char* key;
    const char* file;
    // Only marked for translation here; load passes it to uiText when the document is requested.
    const char* title;
};

// The document keys the interface may ask for: nothing else reaches a resource path.
constexpr std::array<Entry, 5> kTable = {{
    {"terms", "USER-AGREEMENT.md", QT_TRANSLATE_NOOP("ZolteUI", "用户协议")},
    {"privacy", "PRIVACY-POLICY.md", QT_TRANSLATE_NOOP("ZolteUI", "隐私政策")},
    {"billing", "BILLING-REFUND-RULES.md", QT_TRANSLATE_NOOP("ZolteUI", "积分购买协议")},
    {"ai", "AI-CONTENT-RULES.md", QT_TRANSLATE_NOOP("ZolteUI", "AI 内容使用规范")},
    {"third-party", "DATA-THIRD-PARTY-LIST.md", QT_TRANSLATE_NOOP("ZolteUI", "个人信息与第三方服务说明")},
}};

const QString kFolder = QStringLiteral(":/assets/Legal/");

// The languages with translations, each in the sub-folder of its code.
bool hasTranslations(const QString& language) {
    static const QStringList languages = {QStringLiteral("en"),    QStringLiteral("es"),
                                          QStringLiteral("ja"),    QStringLiteral("ko"),
                                          QStringLiteral("pt-BR"), QStringLiteral("zh-Hant")};
    // The match is exact and case-sensitive, as the code also serves as the folder name.
    return languages.contains(language);
}

std::optional<QString> readUtf8(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

std::optional<Document> load(const QString& key, const QString& language) {
    const auto entry = std::find_if(kTable.cbegin(), kTable.cend(), [&](const Entry& candidate) {
        return key == QLatin1String(candidate.key);
    });
    if (entry == kTable.cend())
        return std::nullopt;
    const QString file = QString::fromLatin1(entry->file);
    // Read first because every result contains it: without the master there is no document, even
    // if a translation exists.
    const std::optional<QString> master = readUtf8(kFolder + file);
    if (!master)
        return std::nullopt;
    Document document{uiText(entry->title), *master};
    if (!hasTranslations(language))
        return document; // "zh-Hans", none or another: the master alone
    // A translation that can't be opened is no failure; the reader then gets the master alone.
    if (const std::optional<QString> translation = readUtf8(kFolder + language + QLatin1Char('/') + file))
        document.text = uiText(QT_TRANSLATE_NOOP("ZolteUI", "以下为本地化阅读说明，完整简体中文原文附后。")) +
                        QStringLiteral("\n\n") + *translation + QStringLiteral("\n\n---\n\n") + *master;
    return document;
}

} // namespace legal_documents
