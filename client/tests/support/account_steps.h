#pragma once

// Steps of the account flows that several controller tests take, on a ControllerRig.
//
//   QVERIFY(account_steps::signIn(rig));          // the real "login" action against the stand-in
//   rig.service().setReply("GET", ControllerRig::apiPath("account/wallet"), account_steps::data({...}));
//   const QJsonObject body = account_steps::lastBody(rig, "account/login");

#include "support/controller_rig.h"

#include <QJsonObject>
#include <QJsonValue>

namespace account_steps {

// Makes the rig's controller and waits until the construction's policy answer is applied.
bool makeReady(ControllerRig& rig);

// The client settings file cannot be written while a folder stands in its place.
void blockSettingsFile();
void unblockSettingsFile();

// {"success": true, "data": payload} with the status.
[[nodiscard]] ScriptedReply data(const QJsonObject& payload, int status = 200);
// {"success": false, "message": message, "code": code} with the status.
[[nodiscard]] ScriptedReply failure(int status, const QString& message, const QString& code = {});

// A session as the service grants it.
[[nodiscard]] QJsonObject session(const QString& token = QStringLiteral("token-1"),
                                  const QJsonValue& accountId = 42);
// The reads a sign-in starts (packages, wallet, the first pages of orders and bills), scripted with
// quiet answers: a CNY offer without packages, a wallet of 0 points, no orders, no bills.
void scriptAccountReads(ControllerRig& rig);
// The targets of those reads, in the order a sign-in sends them.
[[nodiscard]] QList<QByteArray> accountReadTargets();

// Signs in through the action "login" with `granted` as the service's answer and the quiet account
// reads (or the ones the test scripted, with `quietReads` false); true once signed in and every read a
// sign-in starts is answered and applied.
bool signIn(ControllerRig& rig, const QJsonObject& granted = session(), bool quietReads = true);

// The sign-in policy of the rig with `changes` applied, written straight into the state.
void setPolicy(ControllerRig& rig, const QVariantMap& changes = {});

// The body of the last request to a route (empty when none came).
[[nodiscard]] QJsonObject lastBody(const ControllerRig& rig, const QString& route);
// Waits until the stand-in saw `count` requests to the route.
bool waitForRoute(ControllerRig& rig, const QString& route, int count = 1, int timeoutMs = 10000);

} // namespace account_steps
