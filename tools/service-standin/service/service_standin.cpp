/*
 * Joins the parts of the service behind one entry point. The constructor lets each desk enter its
 * routes in m_routes; answer then takes the lock, reads the clock, brings orders and live sessions
 * up to date, and has route parse, match, authenticate and call the handler. The desks share the
 * wallets and settings held here, and m_mutex guards that state for requests and inspection
 * methods alike. Public methods that touch changing state take the lock themselves, so they must
 * not call one another while holding it.
 */
#include "service/service_standin.h"

#include "service/password_hash.h"
#include "service/service_reply.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMutexLocker>

namespace {

// The trailing slash belongs to the prefix: cutting it off turns "/next/api/account/feedback" into
// "account/feedback", the form in which API routes are registered.
const QString kApiBase = QStringLiteral("/next/api/");

QByteArray bearerOf(const RecordedRequest& request) {
    const QByteArray authorization = request.header("Authorization");
    // The scheme is matched with its exact case and one space, 7 characters in all. Any other
    // header gives an empty token.
    return authorization.startsWith("Bearer ") ? authorization.mid(7).trimmed() : QByteArray();
}

} // namespace

// The parts are initialised in the order the header declares them, so m_settings and the books
// must stay declared before the desks that receive them. The settings parameter has been moved
// from by then, so everything after it reads m_settings.
ServiceStandin::ServiceStandin(ServiceSettings settings)
    : m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_settings(std::move(settings))
    , m_accounts(m_settings)
    , m_promotion(m_settings)
    , m_accountRoutes(m_settings, m_accounts, m_wallets, m_promotion)
    , m_google(m_settings, m_accounts, m_accountRoutes)
    , m_walletRoutes(m_settings, m_wallets)
    , m_orders(m_settings, m_catalogue, m_wallets)
    , m_references(m_settings)
    , m_live(m_settings, m_wallets, m_references)
    , m_updates(m_settings) {
    m_accountRoutes.addRoutes(m_routes);
    m_promotion.addRoutes(m_routes);
    m_google.addRoutes(m_routes);
    m_walletRoutes.addRoutes(m_routes);
    m_orders.addRoutes(m_routes);
    m_references.addRoutes(m_routes);
    m_live.addRoutes(m_routes);
    m_support.addRoutes(m_routes);
    m_updates.addRoutes(m_routes);
    // Seeding comes last because addAccount needs the clock, the books and the mutex ready. It
    // takes the lock itself, so the constructor must not hold it here.
    for (const SeedAccount& seed : m_settings.accounts)
        addAccount(seed);
}

StandinServer::Handler ServiceStandin::handler() {
    // The handler keeps a plain pointer to this object, so the ServiceStandin must outlive any
    // server that uses it.
    return [this](const RecordedRequest& request) { return answer(request); };
}

void ServiceStandin::setClock(std::function<qint64()> clock) {
    // The clock is called under this same lock, so it can't be swapped in the middle of a call.
    // For that reason a clock function must not call back into the service's locking methods.
    const QMutexLocker lock(&m_mutex);
    m_clock = std::move(clock);
}

ScriptedReply ServiceStandin::answer(const RecordedRequest& request) {
    const QMutexLocker lock(&m_mutex);
    // The time is read once, so the due work and the handler see the same moment. Orders advance
    // before live sessions, and both do so before routing, so the handler sees the state as of
    // now.
    const qint64 now = m_clock();
    m_orders.advance(now);
    m_live.advance(now);
    return route(request, now);
}

ScriptedReply ServiceStandin::route(const RecordedRequest& request, qint64 now) {
    const QString path = QString::fromUtf8(request.path());
    const bool api = path.startsWith(kApiBase);
    // A path outside the API base keeps its leading slash, so a page such as
    // "/updates/latest.json" can't be confused with an API route.
    ServiceCall call{
        request,          api ? path.mid(kApiBase.size()) : path, {}, request.queryItems(), {}, now,
        bearerOf(request)};
    // The body is checked before the route and the token, so malformed JSON or a top-level array
    // gets 400 even on an unknown path or without a sign-in. An empty body is fine and leaves
    // call.body empty.
    if (!request.body.isEmpty()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return service_reply::failure(400, QStringLiteral("请求格式无效"), QStringLiteral("bad_request"));
        call.body = document.object();
    }
    // Set by find to tell a path known under another method (405) from one that isn't known at all
    // (404).
    bool otherMethod = false;
    const auto match = m_routes.find(request.method, call.route, &otherMethod);
    if (!match)
        return otherMethod ? service_reply::failure(405, QStringLiteral("不支持的请求方法"),
                                                    QStringLiteral("method_not_allowed"))
                           : service_reply::notFound();
    call.captures = match->captures;
    // Handlers registered with Access::Account rely on this step: they use call.account without a
    // null check. For other routes it stays null.
    if (match->access == RouteTable::Access::Account) {
        const AccountBook::Check check = m_accounts.authenticate(call.bearer, now);
        if (!check.account)
            return service_reply::unauthorized(check.failure);
        call.account = check.account;
    }
    return match->handler(call);
}

void ServiceStandin::addAccount(const SeedAccount& seed) {
    const QMutexLocker lock(&m_mutex);
    Account& account = m_accounts.create(seed.email, seed.displayName);
    account.passwordRecord = password_hash::make(seed.password);
    // An account seeded without points gets no opening credit, and so no ledger entry from here.
    if (seed.paidPoints > 0 || seed.giftPoints > 0)
        m_wallets.credit(account.id, seed.paidPoints, seed.giftPoints, QStringLiteral("账户初始积分"),
                         QStringLiteral("seed"), m_clock());
}

// Takes no lock, since its callers already hold m_mutex and a QMutex can't be locked twice by one
// thread. The pointer must not be used after the caller releases the lock.
const Account* ServiceStandin::accountOf(const QString& email) const {
    return m_accounts.byEmail(email);
}

std::optional<Balance> ServiceStandin::balance(const QString& email) const {
    const QMutexLocker lock(&m_mutex);
    const Account* account = accountOf(email);
    // An unknown e-mail gives nullopt, which keeps it apart from an account whose balance is zero.
    // The ledger below makes no such difference: both cases give an empty list.
    return account ? std::optional(m_wallets.balance(account->id)) : std::nullopt;
}

QList<BillEntry> ServiceStandin::ledger(const QString& email) const {
    const QMutexLocker lock(&m_mutex);
    const Account* account = accountOf(email);
    return account ? m_wallets.entries(account->id) : QList<BillEntry>();
}

QList<Mail> ServiceStandin::mails() const {
    const QMutexLocker lock(&m_mutex);
    return m_accounts.outbox();
}

QList<LiveSession> ServiceStandin::liveSessions() const {
    const QMutexLocker lock(&m_mutex);
    return m_live.sessions();
}

std::optional<Order> ServiceStandin::order(const QString& id) const {
    const QMutexLocker lock(&m_mutex);
    const Order* found = m_orders.find(id);
    // Returns a copy, because the order found may change as soon as the lock is released.
    return found ? std::optional(*found) : std::nullopt;
}

QString ServiceStandin::cashierUrl(const QString& orderId) const {
    const QMutexLocker lock(&m_mutex);
    const Order* found = m_orders.find(orderId);
    return found ? m_orders.cashierUrl(*found) : QString();
}

QJsonArray ServiceStandin::incidents() const {
    const QMutexLocker lock(&m_mutex);
    return m_support.incidents();
}

void ServiceStandin::forgetReferenceImages() {
    const QMutexLocker lock(&m_mutex);
    m_references.forgetAll();
}
