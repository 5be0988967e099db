/*
 * Answers questions about a running client from the JSON file it keeps. Every look opens and
 * parses the file anew, so nothing is cached and two calls in a row may see different states of
 * the window. Single looks pick a value by name and fall back to none, false, empty or 0 when it
 * is absent; the waiting calls repeat them through waitUntil, which drives the event loop
 * meanwhile.
 */
#include "support/item_map.h"

#include "support/x_session.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The client refreshes its map this often (when it changed): two looks this far apart see two refreshes.
constexpr int kTwoRefreshesMs = 300;

// A file that is absent or does not parse gives an empty object, so callers see every item as not
// shown instead of an error.
QJsonObject document(const QString& file) {
    QFile map(file);
    if (!map.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(map.readAll()).object();
}

QJsonObject entry(const QString& file, const QString& name) {
    return document(file).value(QLatin1String("items")).toObject().value(name).toObject();
}

std::optional<QRect> place(const QJsonObject& found) {
    if (found.isEmpty())
        return std::nullopt;
    // toInt gives 0 for anything but a whole number: an x of 10.5 would read as 0.
    return QRect(found.value(QLatin1String("x")).toInt(), found.value(QLatin1String("y")).toInt(),
                 found.value(QLatin1String("width")).toInt(), found.value(QLatin1String("height")).toInt());
}

} // namespace

ItemMap::ItemMap() = default;

QProcessEnvironment ItemMap::environment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("ZOLTE_ITEM_MAP"), path());
    return base;
}

std::optional<QRect> ItemMap::item(const QString& name) const {
    return place(entry(path(), name));
}

bool ItemMap::enabled(const QString& name) const {
    return entry(path(), name).value(QLatin1String("enabled")).toBool();
}

QString ItemMap::text(const QString& name) const {
    return entry(path(), name).value(QLatin1String("text")).toString();
}

bool ItemMap::holds(const QString& name, const QString& text) const {
    const QJsonObject found = entry(path(), name);
    // A length decides alone: "abc" and "xyz" both match a length of 3.
    if (const QJsonValue length = found.value(QLatin1String("length")); length.isDouble())
        return length.toInt() == text.size();
    // A missing value reads as an empty string, so without the contains check an absent item would
    // hold "".
    return found.contains(QLatin1String("text")) && found.value(QLatin1String("text")).toString() == text;
}

bool ItemMap::focused(const QString& name) const {
    return entry(path(), name).value(QLatin1String("focus")).toBool();
}

std::optional<bool> ItemMap::checked(const QString& name) const {
    const QJsonValue value = entry(path(), name).value(QLatin1String("checked"));
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

ItemMap::Clicks ItemMap::clicks() const {
    const QJsonObject clicks = document(path()).value(QLatin1String("clicks")).toObject();
    return {clicks.value(QLatin1String("count")).toInt(),
            QPoint(clicks.value(QLatin1String("x")).toInt(), clicks.value(QLatin1String("y")).toInt())};
}

qint64 ItemMap::clientPid() const {
    return static_cast<qint64>(document(path()).value(QLatin1String("pid")).toDouble());
}

bool ItemMap::waitForText(const QString& name, const QString& text, int timeoutMs) const {
    return waitUntil([&] { return this->text(name) == text; }, timeoutMs);
}

std::optional<QRect> ItemMap::waitFor(const QString& name, int timeoutMs) const {
    if (!waitUntil([&] { return item(name).has_value() && enabled(name); }, timeoutMs))
        return std::nullopt;
    // Read afresh after the wait, so this is none if the item went in between.
    return item(name);
}

std::optional<QRect> ItemMap::stillPlace(const QString& name) const {
    const auto shown = [&]() -> std::optional<QRect> { return enabled(name) ? item(name) : std::nullopt; };
    const std::optional<QRect> first = shown();
    if (!first)
        return std::nullopt;
    QTest::qWait(kTwoRefreshesMs);
    // An item at x 100 in the first look and 140 in the second gives none, as does one gone or
    // disabled by then.
    return shown() == first ? first : std::nullopt;
}

// Also true at once while there is no map yet, since no item is found in it.
bool ItemMap::waitGone(const QString& name, int timeoutMs) const {
    return waitUntil([&] { return !item(name).has_value(); }, timeoutMs);
}
