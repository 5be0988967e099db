#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

class InterfaceLanguage;

// An interface-language service whose `choose` always fails, as when the settings cannot be written.
// It mirrors InterfaceLanguage's QML surface (the options of `real`) with Simplified Chinese in effect and
// "system" stored.
class FailingLanguage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString activeName READ activeName CONSTANT)
    Q_PROPERTY(QString localeName READ localeName CONSTANT)
    Q_PROPERTY(QString activeCode READ activeCode CONSTANT)
    Q_PROPERTY(bool pendingRestart READ pendingRestart NOTIFY selectionChanged)
    Q_PROPERTY(int chooseCalls READ chooseCalls NOTIFY selectionChanged)

public:
    explicit FailingLanguage(const InterfaceLanguage* real, QObject* parent = nullptr)
        : QObject(parent)
        , m_real(real) {}

    [[nodiscard]] QVariantList options() const;
    [[nodiscard]] int selectedIndex() const { return 0; }
    [[nodiscard]] QString activeName() const { return QStringLiteral("简体中文"); }
    [[nodiscard]] QString localeName() const { return QStringLiteral("zh_CN"); }
    [[nodiscard]] QString activeCode() const { return QStringLiteral("zh-Hans"); }
    [[nodiscard]] bool pendingRestart() const { return false; }
    [[nodiscard]] int chooseCalls() const { return m_chooseCalls; }

    Q_INVOKABLE bool choose(int index);

signals:
    void selectionChanged();

private:
    const InterfaceLanguage* m_real;
    int m_chooseCalls = 0;
};
