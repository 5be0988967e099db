#include "network/service_text.h"

#include <QJsonArray>
#include <QJsonObject>

namespace service_text {

namespace {

// What ends a text that was cut: the reader sees that it goes on.
constexpr QChar kCutMark(0x2026);

// The UTF-16 units of the first `points` code points of `text` (a surrogate pair is one code point).
qsizetype unitsOf(const QString& text, qsizetype points) {
    qsizetype units = 0;
    for (qsizetype n = 0; n < points && units < text.size(); ++n)
        units +=
            text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate()
                ? 2
                : 1;
    return units;
}

} // namespace

QString cut(const QString& text, qsizetype maxCodePoints) {
    // A text has no more code points than UTF-16 units: most are known to fit by their size alone.
    if (text.size() <= maxCodePoints || unitsOf(text, maxCodePoints) == text.size())
        return text;
    if (maxCodePoints < 1)
        return {};
    return text.left(unitsOf(text, maxCodePoints - 1)) + kCutMark;
}

QJsonValue cutAll(const QJsonValue& value, qsizetype maxCodePoints) {
    if (value.isString())
        return cut(value.toString(), maxCodePoints);
    if (value.isArray()) {
        QJsonArray items = value.toArray();
        for (auto item = items.begin(); item != items.end(); ++item)
            *item = cutAll(*item, maxCodePoints);
        return items;
    }
    if (value.isObject()) {
        QJsonObject members = value.toObject();
        for (auto member = members.begin(); member != members.end(); ++member)
            member.value() = cutAll(member.value(), maxCodePoints);
        return members;
    }
    return value;
}

QVariantList cutList(const QJsonValue& list, qsizetype maxCodePoints) {
    return cutAll(list.toArray(), maxCodePoints).toArray().toVariantList();
}

} // namespace service_text
