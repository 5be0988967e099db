#pragma once

#include <QQmlPropertyMap>

// The display copy of the controller's state as QML binds to it. QML only reads it: a write from QML
// is refused (the key keeps its value); the controller fills it through `insert`.
class ViewMap : public QQmlPropertyMap {
    Q_OBJECT

public:
    explicit ViewMap(QObject* parent = nullptr);

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override;
};
