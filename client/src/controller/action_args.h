#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The argument map of one action, read with the ordinary variant conversions: a missing key or a value
// that does not convert reads as the empty text, 0, false or an empty map or list ("x" as an int is 0).
class ActionArgs {
public:
    explicit ActionArgs(QVariantMap args)
        : m_args(std::move(args)) {}

    [[nodiscard]] bool has(const QString& key) const { return m_args.contains(key); }
    [[nodiscard]] QVariant value(const QString& key) const { return m_args.value(key); }
    [[nodiscard]] QString text(const QString& key) const { return m_args.value(key).toString(); }
    [[nodiscard]] int integer(const QString& key) const { return m_args.value(key).toInt(); }
    [[nodiscard]] qint64 integer64(const QString& key) const { return m_args.value(key).toLongLong(); }
    [[nodiscard]] bool boolean(const QString& key) const { return m_args.value(key).toBool(); }
    [[nodiscard]] QVariantMap map(const QString& key) const { return m_args.value(key).toMap(); }
    [[nodiscard]] QVariantList list(const QString& key) const { return m_args.value(key).toList(); }
    [[nodiscard]] QJsonObject object(const QString& key) const {
        return QJsonObject::fromVariantMap(map(key));
    }
    // The whole map, for actions that forward it.
    [[nodiscard]] const QVariantMap& all() const { return m_args; }

private:
    QVariantMap m_args;
};
