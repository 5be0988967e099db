#include "support/item_map.h"

#include "support/x_session.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject entry(const QString& file, const QString& name) {
    QFile map(file);
    if (!map.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(map.readAll())
        .object()
        .value(QLatin1String("items"))
        .toObject()
        .value(name)
        .toObject();
}

} // namespace

ItemMap::ItemMap() = default;

QProcessEnvironment ItemMap::environment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("ZOLTE_ITEM_MAP"), path());
    return base;
}

std::optional<QRect> ItemMap::item(const QString& name) const {
    const QJsonObject found = entry(path(), name);
    if (found.isEmpty())
        return std::nullopt;
    return QRect(found.value(QLatin1String("x")).toInt(), found.value(QLatin1String("y")).toInt(),
                 found.value(QLatin1String("width")).toInt(), found.value(QLatin1String("height")).toInt());
}

bool ItemMap::enabled(const QString& name) const {
    return entry(path(), name).value(QLatin1String("enabled")).toBool();
}

QString ItemMap::text(const QString& name) const {
    return entry(path(), name).value(QLatin1String("text")).toString();
}

bool ItemMap::waitForText(const QString& name, const QString& text, int timeoutMs) const {
    return waitUntil([&] { return this->text(name) == text; }, timeoutMs);
}

std::optional<QRect> ItemMap::waitFor(const QString& name, int timeoutMs) const {
    if (!waitUntil([&] { return item(name).has_value() && enabled(name); }, timeoutMs))
        return std::nullopt;
    return item(name);
}

bool ItemMap::waitGone(const QString& name, int timeoutMs) const {
    return waitUntil([&] { return !item(name).has_value(); }, timeoutMs);
}
