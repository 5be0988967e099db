/*
 * Refuses writes from QML by handing back the value already stored.
 */
#include "controller/view_map.h"

ViewMap::ViewMap(QObject* parent)
    : QQmlPropertyMap(this, parent) {}

QVariant ViewMap::updateValue(const QString& key, const QVariant& input) {
    Q_UNUSED(input)
    return value(key);
}
