#include "support/account_steps.h"

#include "support/local_service.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace account_steps {

namespace {

QString settingsFile() {
    return isolatedRoot() + QStringLiteral("/xdg_config_home/Zolte/ZolteQuenlo.conf");
}

} // namespace

bool makeReady(ControllerRig& rig) {
    return rig.makeReady() && QTest::qWaitFor([&] { return !rig.access().authPolicyLoading(); }, 10000);
}

void blockSettingsFile() {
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
    if (!code.isEmpty())
        body.insert(QStringLiteral("code"), code);
    return jsonReply(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QJsonObject session(const QString& token, const QJsonValue& accountId) {
    return {{QStringLiteral("accessToken"), token},
            {QStringLiteral("displayName"), QStringLiteral("测试用户")},
            {QStringLiteral("accountId"), accountId}};
}

bool signIn(ControllerRig& rig, const QJsonObject& granted) {
    rig.service().setReply("POST", ControllerRig::apiPath(QStringLiteral("account/login")), data(granted));
    rig.controller().action(QStringLiteral("login"),
                            {{QStringLiteral("identifier"), QStringLiteral("me@example.org")},
                             {QStringLiteral("password"), QStringLiteral("Secret123")},
                             {QStringLiteral("keepSignedIn"), false},
                             {QStringLiteral("rememberAccount"), false},
                             {QStringLiteral("rememberPassword"), false}});
    return QTest::qWaitFor(
        [&] { return rig.controller().state().value(QStringLiteral("loggedIn")).toBool(); }, 10000);
}

void setPolicy(ControllerRig& rig, const QVariantMap& changes) {
    QVariantMap policy{{QStringLiteral("registrationEnabled"), true},
                       {QStringLiteral("verificationRequired"), true},
                       {QStringLiteral("minimumPasswordLength"), 8},
                       {QStringLiteral("recoveryEnabled"), true},
                       {QStringLiteral("googleEnabled"), false}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        policy.insert(it.key(), it.value());
    rig.access().setState(QStringLiteral("authPolicy"), policy);
}

QJsonObject lastBody(const ControllerRig& rig, const QString& route) {
    const QList<RecordedRequest> requests = rig.apiRequests(route);
    return requests.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(requests.last().body).object();
}

bool waitForRoute(ControllerRig& rig, const QString& route, int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return rig.apiRequests(route).size() >= count; }, timeoutMs);
}

} // namespace account_steps
