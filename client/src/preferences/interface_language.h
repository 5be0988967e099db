#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVariantList>

// A catalogue whose texts keep each katakana word on one line wherever the interface wraps them: a word
// joiner (U+2060, invisible) between two katakana, where line breaking would allow a break between any
// two kana. Every text of the interface language passes through it, so no wrapping text is left out.
class WholeWordsTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    [[nodiscard]] QString translate(const char* context, const char* sourceText,
                                    const char* disambiguation = nullptr, int n = -1) const override;
};

// Decides once per process which interface language is in effect, installs its catalogues before any
// text is translated, and lets the settings page store another choice for the next start.
class InterfaceLanguage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString activeName READ activeName CONSTANT)
    Q_PROPERTY(QString localeName READ localeName CONSTANT)
    Q_PROPERTY(QString activeCode READ activeCode CONSTANT)
    Q_PROPERTY(bool pendingRestart READ pendingRestart NOTIFY selectionChanged)

public:
    // An empty override reads the stored choice ("interface/language"). The system's preferred languages
    // are asked only when the choice is to follow the system.
    explicit InterfaceLanguage(const QString& overrideCode = {}, QObject* parent = nullptr);
    ~InterfaceLanguage() override;

    [[nodiscard]] QVariantList options() const;
    [[nodiscard]] int selectedIndex() const;
    [[nodiscard]] QString activeName() const;
    [[nodiscard]] QString localeName() const { return m_localeName; }
    [[nodiscard]] QString activeCode() const { return m_activeCode; }
    [[nodiscard]] bool pendingRestart() const { return m_storedChoice != m_startupChoice; }

    // Stores the choice at `index` of the language table for the next start; false for an index outside
    // the table or a settings error.
    Q_INVOKABLE bool choose(int index);

    // The interface language for the system's preferred language tags, first match wins; "en" when none
    // matches.
    [[nodiscard]] static QString systemLanguage(const QStringList& tags);

signals:
    void selectionChanged();

private:
    QTranslator m_englishTranslator;
    WholeWordsTranslator m_languageTranslator;
    QString m_startupChoice;
    QString m_storedChoice;
    QString m_activeCode;
    QString m_localeName;
};
