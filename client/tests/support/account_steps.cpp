/*
 * Scripts the service's replies on a ControllerRig, drives the controller's login and reads back
 * what was requested. Replies go in before the action that triggers their requests, and progress
 * is then polled from the controller's state or the recorded requests. The account read targets
 * form one ordered list, which the scripting of their replies indexes by position.
 */
#include "support/account_steps.h"

#include "support/local_service.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <algorithm>

namespace account_steps {

namespace {

QString settingsFile() {
    return isolatedRoot() + QStringLiteral("/xdg_config_home/Zolte/ZolteQuenlo.conf");
}

} // namespace

bool makeReady(ControllerRig& rig) {
    // The wait starts only after the rig's own makeReady succeeded; a policy still loading after
    // 10 seconds gives false.
    return rig.makeReady() && QTest::qWaitFor([&] { return !rig.access().authPolicyLoading(); }, 10000);
}

void blockSettingsFile() {
    // The file has to go first, as mkpath cannot make a folder where a file has the name. Its
    // contents are lost: unblockSettingsFile removes the folder and does not bring them back.
    QFile::remove(settingsFile());
    QDir().mkpath(settingsFile());
}

void unblockSettingsFile() {
    QDir(settingsFile()).removeRecursively();
}

ScriptedReply data(const QJsonObject& payload, int status) {
    const QJsonObject body{{QStringLiteral("success"), true}, {QStringLiteral("data"), payload}};
    return jsonReply(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

ScriptedReply failure(int status, const QString& message, const QString& code) {
    QJsonObject body{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}};
    // An empty code leaves the key out of the body altogether, instead of sending an empty string.
    if (!code.isEmpty())
        body.insert(QStringLiteral("code"), code);
    return jsonReply(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// accountId is a QJsonValue, so a test can grant a number, a string or null.
QJsonObject session(const QString& token, const QJsonValue& accountId) {
    return {{QStringLiteral("accessToken"), token},
            {QStringLiteral("displayName"), QStringLiteral("测试用户")},
            {QStringLiteral("accountId"), accountId}};
}

// scriptAccountReads takes these by index (packages 0, wallet 1, orders 2, bills 3), so a change
// of order here needs the same change there.
QList<QByteArray> accountReadTargets() {
    return {ControllerRig::apiPath(QStringLiteral("account/packages?validity_months=1&currency=CNY")),
            ControllerRig::apiPath(QStringLiteral("account/wallet")),
            ControllerRig::apiPath(QStringLiteral("account/orders?page=1")),
            ControllerRig::apiPath(QStringLiteral("account/bills?page=1"))};
}

void scriptAccountReads(ControllerRig& rig) {
    const QList<QByteArray> targets = accountReadTargets();
    const QJsonObject noRows{{QStringLiteral("items"), QJsonArray()}, {QStringLiteral("total"), 0}};
    rig.service().setReply("GET", targets[0],
                           data({{QStringLiteral("currencies"), QJsonArray{QStringLiteral("CNY")}},
                                 {QStringLiteral("purchase_enabled"), true},
                                 {QStringLiteral("items"), QJsonArray()}}));
    rig.service().setReply(
        "GET", targets[1],
        data({{QStringLiteral("paid"), 0}, {QStringLiteral("gift"), 0}, {QStringLiteral("held"), 0}}));
    rig.service().setReply("GET", targets[2], data(noRows));
    rig.service().setReply("GET", targets[3], data(noRows));
}

bool signIn(ControllerRig& rig, const QJsonObject& granted, bool quietReads) {
    // Replies are set before the login action below, because the sign-in itself starts these
    // reads.
    if (quietReads)
        scriptAccountReads(rig);
    // Each read's answer writes its key again: cleared here, a key holds a value once its read is applied.
    const QStringList answered = {QStringLiteral("currencies"), QStringLiteral("walletStale"),
                                  QStringLiteral("ordersTotal"), QStringLiteral("billsTotal")};
    // An invalid QVariant marks the key as unanswered; the wait below tests for exactly that with
    // isValid.
    for (const QString& key : answered)
        rig.access().setState(key, QVariant());
    rig.service().setReply("POST", ControllerRig::apiPath(QStringLiteral("account/login")), data(granted));
    rig.controller().action(QStringLiteral("login"),
                            {{QStringLiteral("identifier"), QStringLiteral("me@example.org")},
                             {QStringLiteral("password"), QStringLiteral("Secret123")},
                             {QStringLiteral("keepSignedIn"), false},
                             {QStringLiteral("rememberAccount"), false},
                             {QStringLiteral("rememberPassword"), false}});
    // loggedIn alone is not enough, since the reads may still be under way. An answer of 0 counts
    // as arrived: an ordersTotal of 0 is a valid QVariant, only the cleared one is not. A refused
    // login or a read that is never applied ends in false after 10 seconds.
    return QTest::qWaitFor(
        [&] {
            const QVariantMap state = rig.controller().state();
            return state.value(QStringLiteral("loggedIn")).toBool() &&
                   std::all_of(answered.cbegin(), answered.cend(),
                               [&](const QString& key) { return state.value(key).isValid(); });
        },
        10000);
}

void setPolicy(ControllerRig& rig, const QVariantMap& changes) {
    QVariantMap policy{{QStringLiteral("registrationEnabled"), true},
                       {QStringLiteral("verificationRequired"), true},
                       {QStringLiteral("minimumPasswordLength"), 8},
                       {QStringLiteral("recoveryEnabled"), true},
                       {QStringLiteral("googleEnabled"), false}};
    // insert replaces a default of the same name and adds an unknown one: {minimumPasswordLength:
    // 12} changes the 8 and keeps the other four. Each call starts from the defaults again, so
    // changes of an earlier call do not carry over.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        policy.insert(it.key(), it.value());
    rig.access().setState(QStringLiteral("authPolicy"), policy);
}

QJsonObject lastBody(const ControllerRig& rig, const QString& route) {
    const QList<RecordedRequest> requests = rig.apiRequests(route);
    // A body that is not a JSON object also comes back empty, so an empty result does not prove
    // that no request came.
    return requests.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(requests.last().body).object();
}

bool waitForRoute(ControllerRig& rig, const QString& route, int count, int timeoutMs) {
    // The count is a total over the requests listed for the route, not of new ones: with one
    // already listed, waiting for the next takes a count of 2.
    return QTest::qWaitFor([&] { return rig.apiRequests(route).size() >= count; }, timeoutMs);
}

} // namespace account_steps
