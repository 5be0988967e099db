/*
 * Keeps one random UUID in the settings and derives from it a hashed header value, which stays
 * fixed for the process once it is first asked for.
 */
#include "network/installation.h"

#include "preferences/settings_store.h"

#include <QCryptographicHash>
#include <QUuid>

QString installationId() {
    const auto settings = openSettings();
    const QString key = QStringLiteral("security/installationId");
    const QUuid stored = QUuid::fromString(settings->value(key).toString());
    // Text that does not parse gives a null UUID, so a damaged value leads to a new identifier
    // just as a missing one does.
    if (!stored.isNull())
        return stored.toString(QUuid::WithoutBraces);
    const QString created = QUuid::createUuid().toString(QUuid::WithoutBraces);
    settings->setValue(key, created);
    return created;
}

const QByteArray& installationHeader() {
    static const QByteArray header =
        QCryptographicHash::hash(QByteArray("zolte-installation-v1|") + installationId().toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex();
    return header;
}
