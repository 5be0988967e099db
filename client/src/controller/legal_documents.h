#pragma once

#include <QString>
#include <optional>

// The five legal documents shipped with the client: Simplified Chinese masters under ":/assets/Legal/",
// translations of each in a sub-folder per language code ("en", "es", "ja", "ko", "pt-BR", "zh-Hant").
namespace legal_documents {

struct Document {
    QString title; // translated
    QString text;
};

// The document of `key` ("terms", "privacy", "billing", "ai", "third-party") as the reader sees it in
// `language`: the master alone, or, where a translation exists for a language other than "zh-Hans",
// a localised reading note, the translation, a rule and the master. None for an unknown key or a
// missing master.
[[nodiscard]] std::optional<Document> load(const QString& key, const QString& language);

} // namespace legal_documents
