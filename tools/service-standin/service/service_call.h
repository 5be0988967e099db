#pragma once

#include "service/account_book.h"
#include "standin_server.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

// One request as the service's routes see it.
struct ServiceCall {
    const RecordedRequest& request;
    QString route;        // the path below the API base ("account/live/start"), or the whole path of a page
    QStringList captures; // the parts a route pattern left open ("{}"), decoded
    QUrlQuery query;
    QJsonObject body;           // the JSON body; empty when none or not an object
    qint64 now = 0;             // milliseconds since the epoch
    QByteArray bearer;          // the bearer token, empty when none
    Account* account = nullptr; // the signed-in account, for routes that need one

    // A member of the body as text: strings as they are, whole numbers in decimal, anything else empty.
    [[nodiscard]] QString text(const QString& key) const;
    [[nodiscard]] QString queryText(const QString& key) const;
    // The query's "page", at least 1.
    [[nodiscard]] int pageNumber() const;
};
