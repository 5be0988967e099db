#pragma once

// Steps of the live-session tests, on a ControllerRig with the scripted media service and the service
// stand-in scripted per case.
//
//   QVERIFY(live_steps::runSession(rig));   // signed in, started, "running" and confirmed: session "s-1"
//   rig.service().setReply("POST", live_steps::target("account/live/stop"),
//                          live_steps::reply(live_steps::ended(rig)));
//   rig.controller().action("stopLive");
//   emit rig.media().stopped();

#include "support/controller_rig.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

namespace live_steps {

inline const QString kSessionId = QStringLiteral("s-1");

// "/next/api/" + route.
[[nodiscard]] QByteArray target(const QString& route);
// {"success": true, "data": payload} with the status.
[[nodiscard]] ScriptedReply reply(const QJsonObject& payload, int status = 200);
// {"success": false, "message": message, "code": code} with the status.
[[nodiscard]] ScriptedReply failure(int status, const QString& message, const QString& code = {},
                                    const QJsonObject& data = {});

// A fresh 1280 x 720 camera picture at 30 fps, as the preview delivers it.
[[nodiscard]] QJsonObject cameraSnapshot();
// The same while the session shows the AI picture: the engine active, the picture drawn.
[[nodiscard]] QJsonObject pictureSnapshot();
// An "rtc" object with its own timestamp.
[[nodiscard]] QJsonObject directCredentials();
// A start reply for session "s-1": guard version 1, `rtc`, the AI peer "ai-peer".
[[nodiscard]] QJsonObject startPayload(const QJsonObject& rtc = directCredentials());
// What the session's requests carry and its replies echo: "s-1" and the current start request key.
[[nodiscard]] QJsonObject binding(const ControllerRig& rig);
// `binding` with the members given.
[[nodiscard]] QJsonObject withBinding(const ControllerRig& rig, const QJsonObject& members);
// The service's answer that the session ended, with the points it billed.
[[nodiscard]] QJsonObject ended(const ControllerRig& rig, const QJsonValue& billed = 37);

// The bodies the stand-in received on a route, oldest first.
[[nodiscard]] QList<QJsonObject> bodies(const ControllerRig& rig, const QString& route);
// The routes of the API requests, oldest first, without the incident uploads.
[[nodiscard]] QStringList routes(const ControllerRig& rig);
// The kinds of the incidents uploaded so far, oldest first.
[[nodiscard]] QStringList incidentKinds(const ControllerRig& rig);

// Signed in, the preview delivering, a reference image selected, the virtual output armed; the service
// takes reference images inline.
bool readyToStart(ControllerRig& rig);
// readyToStart and "startLive", the start answered with `startReply`; true once the start reply was
// handled (the media session asked for, or the attempt stopping).
bool startSession(ControllerRig& rig, const ScriptedReply& startReply);
// startSession with the usual reply, the media session started and the first AI picture shown:
// "running"; with `confirm` the output confirmation is answered and the start-up guard released.
bool runSession(ControllerRig& rig, bool confirm = true);

} // namespace live_steps
