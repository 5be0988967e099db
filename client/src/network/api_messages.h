#pragma once

#include <QJsonObject>
#include <QString>

// The user message of a failed reply from a pinned peer: the service's own message, replaced by the
// client's texts where the route, the status or the service's code call for one. `message` is the
// service's "message"; `code` its "code".
[[nodiscard]] QString failureMessage(const QString& route, int status, const QJsonObject& json,
                                     const QString& message, const QString& code);
