// The live session's plain rules: the stop cause kept for the final status, which failures may pass by
// themselves, the binding echo and the start-up confirmation of a reply, the heartbeat body, the order
// of a reference switch's reports and the texts of a failed switch.

#include "controller/live_rules.h"

#include <QJsonDocument>
#include <QTest>

// Calls the functions of live_rules directly and compares what they return, with no running
// session, network or timer behind them. For the table-driven checks, QTest runs the slot ending
// in _data first, then the slot of the same name once per row, so a new case is a new row. Two
// small builders turn JSON text into the replies and objects the rules take. The slots share no
// state and may run in any order. The declaration below lets an ApiResult be a table column, so it
// must come before the first addColumn<ApiResult>.
Q_DECLARE_METATYPE(ApiResult)

namespace {

ApiResult result(bool ok, int status, const QByteArray& json = "{}") {
    ApiResult made;
    made.ok = ok;
    made.status = status;
    made.json = QJsonDocument::fromJson(json).object();
    return made;
}

// Text that does not parse to an object gives an empty QJsonObject instead of an error, so a typo
// in a row's JSON shows up only as a wrong result.
QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

class ControllerLiveRulesTest : public QObject {
    Q_OBJECT

private slots:
    void stopCause_data();
    void stopCause();
    void transientFailures_data();
    void transientFailures();
    void closedStates();
    void bindingEcho_data();
    void bindingEcho();
    void startupConfirmation_data();
    void startupConfirmation();
    void heartbeatBody();
    void referenceReports_data();
    void referenceReports();
    void switchFailureTexts_data();
    void switchFailureTexts();
    void clamping();
};

// An empty cause means the message reports progress only and gives no reason worth keeping.
// Otherwise the cause is the message, less a closing remark that the bill is being settled.
void ControllerLiveRulesTest::stopCause_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cause");
    QTest::newRow("the user's stop") << "正在停止 AI 并核账"
                                     << "";
    QTest::newRow("quit") << "正在停止并核账后退出"
                          << "";
    // Cutting the ending 正在核账 here would leave 服务端 as a cause; the whole message has to be
    // recognised instead.
    QTest::newRow("the server settles") << "服务端正在核账"
                                        << "";
    QTest::newRow("ending alone") << "正在结束会话"
                                  << "";
    // Starts with the same words as the row above, yet is kept whole: a progress message must
    // match in full, not by its beginning.
    QTest::newRow("sign-out during a session is a cause") << "正在结束会话，请核账完成后退出登录"
                                                          << "正在结束会话，请核账完成后退出登录";
    QTest::newRow("，正在核账 goes") << "媒体连接失败，正在核账"
                                     << "媒体连接失败";
    QTest::newRow("；正在停止并核账 goes")
        << "AI 画面比例与输出方向不一致，请检查摄像头方向后重试；正在停止并核账"
        << "AI 画面比例与输出方向不一致，请检查摄像头方向后重试";
    QTest::newRow("，账单核实中 goes") << "连接中断，AI 已停止，账单核实中"
                                       << "连接中断，AI 已停止";
    // This ending says the settling is done (已停止), not under way (正在), so it is not one of the
    // endings that are cut.
    QTest::newRow("，已停止并核账 stays") << "摄像头未能及时发送，已停止并核账"
                                          << "摄像头未能及时发送，已停止并核账";
    QTest::newRow("only at the end") << "正在核账，请稍候"
                                     << "正在核账，请稍候";
    // Guards against matching the ending with a regular expression's $, which also matches just
    // before a final line feed and would cut this message.
    QTest::newRow("a line feed after it keeps it") << "失败，正在核账\n"
                                                   << "失败，正在核账\n";
}

void ControllerLiveRulesTest::stopCause() {
    QFETCH(QString, message);
    QFETCH(QString, cause);
    QCOMPARE(live_rules::stopCause(message), cause);
}

// Transient are status 0, 429 and the 5xx rows; the other 4xx rows are final. Status 200 is
// decided by the body.
void ControllerLiveRulesTest::transientFailures_data() {
    QTest::addColumn<ApiResult>("failure");
    QTest::addColumn<bool>("transient");
    QTest::newRow("no verified reply") << result(false, 0) << true;
    QTest::newRow("429") << result(false, 429, R"({"message":"slow down"})") << true;
    QTest::newRow("500") << result(false, 500, R"({"message":"x"})") << true;
    QTest::newRow("503") << result(false, 503) << true;
    // "[]" becomes an empty object, so the server gave no readable verdict. In the next row the
    // object holds "success": false, which is an answer, and the failure is final.
    QTest::newRow("200 without a reply object") << result(false, 200, "[]") << true;
    QTest::newRow("200 with an object that says no") << result(false, 200, R"({"success":false})") << false;
    QTest::newRow("400") << result(false, 400, R"({"message":"bad"})") << false;
    // The body is empty here too, yet the failure is final: an empty body counts as transient with
    // status 200, not with a 4xx.
    QTest::newRow("409") << result(false, 409) << false;
    // The ok flag is decisive: even a 503 status does not make a successful result a failure.
    QTest::newRow("ok is never a failure") << result(true, 503) << false;
}

void ControllerLiveRulesTest::transientFailures() {
    QFETCH(ApiResult, failure);
    QFETCH(bool, transient);
    QCOMPARE(live_rules::isTransientFailure(failure), transient);
}

void ControllerLiveRulesTest::closedStates() {
    for (const char* state : {"ended", "idle", "none"})
        QVERIFY2(live_rules::sessionClosed(QString::fromLatin1(state)), state);
    // The comparison is exact: "Ended" with a capital does not count as closed, and neither does
    // an empty state, so a reply lacking its state cannot end a session.
    for (const char* state : {"running", "stopping", "reconcile_required", "", "Ended"})
        QVERIFY2(!live_rules::sessionClosed(QString::fromLatin1(state)), state);
}

void ControllerLiveRulesTest::bindingEcho_data() {
    QTest::addColumn<QJsonObject>("payload");
    QTest::addColumn<QJsonObject>("sent");
    QTest::addColumn<bool>("echoes");
    const QJsonObject sent = object(R"({"session_id":"s-1","start_request_key":"bound-v1:k"})");
    QTest::newRow("both repeated") << sent << sent << true;
    QTest::newRow("the key missing") << object(R"({"session_id":"s-1"})") << sent << false;
    // The start key matches but the session does not; one matching field is not enough.
    QTest::newRow("another session") << object(R"({"session_id":"s-2","start_request_key":"bound-v1:k"})")
                                     << sent << false;
    // The fields are compared as they are, so a key absent from both sides counts as equal. A
    // session bound without a key can still be echoed.
    QTest::newRow("missing on both sides")
        << object(R"({"session_id":"s-1"})") << object(R"({"session_id":"s-1"})") << true;
    // The JSON types must agree as well: converting both values to text first would make 1 equal
    // "1" and accept this reply.
    QTest::newRow("a number is not the text")
        << object(R"({"session_id":1,"start_request_key":"bound-v1:k"})")
        << object(R"({"session_id":"1","start_request_key":"bound-v1:k"})") << false;
}

void ControllerLiveRulesTest::bindingEcho() {
    QFETCH(QJsonObject, payload);
    QFETCH(QJsonObject, sent);
    QFETCH(bool, echoes);
    QCOMPARE(live_rules::echoesBinding(payload, sent), echoes);
}

// To confirm, the guard needs version 1 and output_confirmed true, and timed_out must not be true.
// The first row shows that a missing timed_out counts as not timed out.
void ControllerLiveRulesTest::startupConfirmation_data() {
    // The guard stays raw JSON text because the test splices it into a payload. The rows need the
    // explicit QByteArray, since QTest stores a bare literal as a QString, which would not fit
    // this column.
    QTest::addColumn<QByteArray>("guard");
    QTest::addColumn<bool>("confirms");
    QTest::newRow("confirmed") << QByteArray(R"({"version":1,"output_confirmed":true})") << true;
    QTest::newRow("timed out as well")
        << QByteArray(R"({"version":1,"output_confirmed":true,"timed_out":true})") << false;
    QTest::newRow("not confirmed") << QByteArray(R"({"version":1,"output_confirmed":false})") << false;
    QTest::newRow("version 2") << QByteArray(R"({"version":2,"output_confirmed":true})") << false;
    QTest::newRow("no guard") << QByteArray("null") << false;
}

void ControllerLiveRulesTest::startupConfirmation() {
    QFETCH(QByteArray, guard);
    QFETCH(bool, confirms);
    // With the guard "null" the payload is {"state":"running","startup_guard":null}: the field is
    // present but holds no object, and the state "running" alone confirms nothing.
    const QJsonObject payload = object(QByteArray(R"({"state":"running","startup_guard":)" + guard + "}"));
    QCOMPARE(live_rules::confirmsStartup(payload), confirms);
}

// The arguments are the binding, the command id and the request key. Whole objects are compared,
// so an unexpected extra field fails the check, such as an empty reference_request_key in the
// first case.
void ControllerLiveRulesTest::heartbeatBody() {
    const QJsonObject binding = object(R"({"session_id":"s-1","start_request_key":"bound-v1:k"})");
    QCOMPARE(live_rules::heartbeatBody(binding, {}, {}), binding);
    QJsonObject withKey = binding;
    withKey.insert("reference_request_key", "r-1");
    QCOMPARE(live_rules::heartbeatBody(binding, {}, "r-1"), withKey);
    QJsonObject withCommand = binding;
    withCommand.insert("reference_command_id", "c-1");
    QCOMPARE(live_rules::heartbeatBody(binding, "c-1", "r-1"), withCommand); // the id replaces the key
}

// Progress runs queued, sending, sent, and a report may repeat or advance the previous state but
// not go back. After applied or failed, a differing final report is ignored too. Once the switch
// has timed out, only applied or failed still gets through.
void ControllerLiveRulesTest::referenceReports_data() {
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<bool>("ignored");
    QTest::newRow("queued, then sending") << "queued"
                                          << "sending" << false << false;
    QTest::newRow("sending, then queued") << "sending"
                                          << "queued" << false << true;
    QTest::newRow("sent, then sending") << "sent"
                                        << "sending" << false << true;
    QTest::newRow("sent, then sent") << "sent"
                                     << "sent" << false << false;
    QTest::newRow("sent, then applied") << "sent"
                                        << "applied" << false << false;
    QTest::newRow("applied, then failed") << "applied"
                                          << "failed" << false << true;
    QTest::newRow("failed, then applied") << "failed"
                                          << "applied" << false << true;
    // The same states as in the next row; only the timedOut flag decides whether "sent" is still
    // taken.
    QTest::newRow("unknown, then sent") << "unknown"
                                        << "sent" << false << false;
    QTest::newRow("timed out: sent") << "unknown"
                                     << "sent" << true << true;
    QTest::newRow("timed out: queued") << "unknown"
                                       << "queued" << true << true;
    QTest::newRow("timed out: applied") << "unknown"
                                        << "applied" << true << false;
    QTest::newRow("timed out: failed") << "unknown"
                                       << "failed" << true << false;
    QTest::newRow("nothing yet, then sent") << ""
                                            << "sent" << false << false;
}

void ControllerLiveRulesTest::referenceReports() {
    QFETCH(QString, previous);
    QFETCH(QString, reported);
    QFETCH(bool, timedOut);
    QFETCH(bool, ignored);
    QCOMPARE(live_rules::referenceReportIgnored(previous, reported, timedOut), ignored);
    // Ignored reports must be valid command states too, so a row is ignored for its order and not
    // for an unrecognised word. "unknown" appears only as a previous state, so this check says
    // nothing about it.
    QVERIFY(live_rules::isReferenceCommandState(reported));
}

// The unknown column separates a switch that may have taken effect (status 0 or 502) from one that
// was refused. A 429 is a definite refusal here, although isTransientFailure counts it as
// transient.
void ControllerLiveRulesTest::switchFailureTexts_data() {
    QTest::addColumn<ApiResult>("failure");
    QTest::addColumn<bool>("unknown");
    QTest::addColumn<QString>("text");
    QTest::newRow("429") << result(false, 429) << false << "切换过于频繁，请稍后重试。AI 仍在运行。";
    QTest::newRow("no reply") << result(false, 0) << true << "切换结果暂未确认，请留意画面变化。";
    QTest::newRow("502") << result(false, 502) << true << "切换结果暂未确认，请留意画面变化。";
    QTest::newRow("413") << result(false, 413) << false
                         << "参考图过大，未能切换。请压缩图片或换一张；当前 AI 继续使用上一张参考图。";
    // For 422 the text depends on the field named under "errors": image_url asks for another
    // picture, while editing_type in the next row gets the general text.
    QTest::newRow("422 naming image_url")
        << result(false, 422, R"({"errors":{"image_url":["too large"]}})") << false
        << "参考图无法用于在线切换，请换用较小的 PNG、JPEG 或 WebP 图片。";
    QTest::newRow("422 naming another field") << result(false, 422, R"({"errors":{"editing_type":["bad"]}})")
                                              << false << "参考方案切换失败，请调整后重试。";
    QTest::newRow("400") << result(false, 400) << false << "参考方案切换失败，请调整后重试。";
}

void ControllerLiveRulesTest::switchFailureTexts() {
    QFETCH(ApiResult, failure);
    QFETCH(bool, unknown);
    QFETCH(QString, text);
    // The status alone tells whether the outcome is unknown; the text below needs the whole reply,
    // because a 422 is worded by its body.
    QCOMPARE(live_rules::switchOutcomeUnknown(failure.status), unknown);
    QCOMPARE(live_rules::switchFailureText(failure), text);
}

// The arguments are the value, the lowest and the highest result. 0 and -1 both rise to 1, 2999
// lies within 1 to 3000 and stays, and 18000 drops to 3000.
void ControllerLiveRulesTest::clamping() {
    QCOMPARE(live_rules::clampedMs(0, 1, 3000), 1);
    QCOMPARE(live_rules::clampedMs(-1, 1, 500), 1);
    QCOMPARE(live_rules::clampedMs(2999, 1, 3000), 2999);
    QCOMPARE(live_rules::clampedMs(18000, 1, 3000), 3000);
}

// Creates a QCoreApplication only, so the test runs without a display. The .moc include has to
// follow the class, because Q_OBJECT is used in this .cpp and the generated code needs the full
// declaration.
QTEST_GUILESS_MAIN(ControllerLiveRulesTest)
#include "controller_live_rules_test.moc"
