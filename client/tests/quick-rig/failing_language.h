#pragma once

#include "preferences/interface_language.h"

// The interface-language service with Simplified Chinese stored and in effect, whose `choose` always
// fails, as when the settings cannot be written.
class FailingLanguage : public InterfaceLanguage {
    Q_OBJECT
    Q_PROPERTY(int chooseCalls READ chooseCalls NOTIFY chooseCallsChanged)

public:
    explicit FailingLanguage(QObject* parent = nullptr)
        : InterfaceLanguage(QStringLiteral("zh-Hans"), parent) {}

    [[nodiscard]] int chooseCalls() const { return m_chooseCalls; }

    // Hides InterfaceLanguage::choose from QML.
    Q_INVOKABLE bool choose(int index);

signals:
    void chooseCallsChanged();

private:
    int m_chooseCalls = 0;
};
