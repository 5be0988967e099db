/*
 * Picks the handler for a request by comparing its path with the stored patterns segment by
 * segment. Routes are tried in the order they were added, and the first that fits both path and
 * method wins.
 */
#include "service/route_table.h"

#include <QUrl>

void RouteTable::add(const QByteArray& method, const QString& pattern, Access access, Handler handler) {
    m_routes.append({method, pattern.split(QLatin1Char('/')), access, std::move(handler)});
}

std::optional<RouteTable::Match> RouteTable::find(const QByteArray& method, const QString& path,
                                                  bool* methodMismatch) const {
    const QStringList segments = path.split(QLatin1Char('/'));
    if (methodMismatch)
        *methodMismatch = false;
    for (const Route& route : m_routes) {
        if (route.segments.size() != segments.size())
            continue;
        QStringList captures;
        bool matched = true;
        for (qsizetype i = 0; i < segments.size() && matched; ++i) {
            if (route.segments[i] == QLatin1String("{}")) {
                // Decoding follows the split, so "a%2Fb" stays one segment and is captured as
                // "a/b". An empty segment does not match.
                const QString part = QUrl::fromPercentEncoding(segments[i].toUtf8());
                matched = !part.isEmpty();
                captures.append(part);
            } else {
                matched = route.segments[i] == segments[i];
            }
        }
        if (!matched)
            continue;
        // The search goes on because a later route may have the same path with the right method;
        // the mismatch flag can therefore be set even when a route is found.
        if (route.method != method) {
            if (methodMismatch)
                *methodMismatch = true;
            continue;
        }
        return Match{route.access, route.handler, captures};
    }
    return std::nullopt;
}
