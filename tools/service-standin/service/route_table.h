#pragma once

#include "service/service_call.h"

#include <QList>
#include <functional>
#include <optional>

// The routes of the service: a method and a path pattern whose "{}" parts match one path segment each
// (handed to the route as `captures`). API routes are written below the API base ("account/wallet"),
// pages with their whole path ("/cashier/{}").
class RouteTable {
public:
    enum class Access { Public, Account };
    using Handler = std::function<ScriptedReply(ServiceCall&)>;

    void add(const QByteArray& method, const QString& pattern, Access access, Handler handler);
    // A route answered by a member function of a desk.
    template <class Desk>
    void add(const QByteArray& method, const QString& pattern, Access access, Desk* desk,
             ScriptedReply (Desk::*step)(ServiceCall&)) {
        add(method, pattern, access, [desk, step](ServiceCall& call) { return (desk->*step)(call); });
    }

    struct Match {
        Access access;
        Handler handler;
        QStringList captures;
    };
    // The route for a method and path; a path that matches with another method gives `methodMismatch`.
    [[nodiscard]] std::optional<Match> find(const QByteArray& method, const QString& path,
                                            bool* methodMismatch = nullptr) const;

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        Access access;
        Handler handler;
    };
    QList<Route> m_routes;
};
