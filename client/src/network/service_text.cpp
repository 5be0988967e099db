#include "network/service_text.h"

#include <QJsonArray>
#include <QJsonObject>

namespace service_text {

QString cut(const QString& text, qsizetype maxCodePoints) {
    if (text.size() <= maxCodePoints)
        return text; // never more code points than UTF-16 units
    qsizetype units = 0;
    for (qsizetype points = 0; points < maxCodePoints && units < text.size(); ++points)
        units +=
            text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate()
                ? 2
                : 1;
    return text.left(units);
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
