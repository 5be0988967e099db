// The join record of an AI session and the session binding, as tables: identity aliases, packed tokens,
// timestamps, nonces, and which live replies may name or introduce a session.

#include "controller/rtc_credentials.h"
#include "controller/session_binding.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that is not a JSON object gives an empty object and no error, so a typo in a literal of a
// table shows up only as an unexpected result.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A packed token: Base64 of a JSON object.
QString packed(const char* text) {
    // Takes any text, which lets the tables also pack an array or an empty object to test how
    // those are refused.
    return QString::fromLatin1(QByteArray(text).toBase64());
}

// The object is taken by value, so a shared one such as `outer` stays unchanged from row to row.
// An existing token is replaced.
QJsonObject withToken(QJsonObject object, const QString& token) {
    object.insert(QStringLiteral("token"), token);
    return object;
}

// The valid timestamp is what makes this the direct form, where the token is used as it stands.
// The role, session and token_type fields are there for flattenKeepsWhatItDoesNotCheck().
const char* const kDirect = R"({"app_id":"app","channel_id":"room","user_id":"u1","token":"tok","nonce":"n",)"
                            R"("timestamp":1700000000,"role":"pub","session":"s","token_type":"t"})";

} // namespace

// Calls the functions directly with table rows, without a controller or a server. The two value
// parsers come first because flatten() builds on their results: a timestamp of 0 means "not valid"
// and sends the record down the packed path, and an empty identity text means "missing". The last
// two tables cover the session binding, first as a check of replies and then as the query that is
// sent.
class ControllerCredentialsTest : public QObject {
    Q_OBJECT

private slots:
    void timestamp_data();
    void timestamp();
    void identityText_data();
    void identityText();
    void flatten_data();
    void flatten();
    void flattenKeepsWhatItDoesNotCheck();
    void sessionBinding_data();
    void sessionBinding();
    void bindingAndItsQuery_data();
    void bindingAndItsQuery();
};

// The quotes in a member are part of the JSON, so 1700000000 and "1700000000" are a number and a
// text. An accepted value is a positive whole number up to 2^63 - 1. Everything else gives 0,
// which therefore cannot be a timestamp itself.
void ControllerCredentialsTest::timestamp_data() {
    QTest::addColumn<QString>("member"); // the JSON text of the value
    QTest::addColumn<qint64>("value");
    QTest::newRow("number") << "1700000000" << Q_INT64_C(1700000000);
    QTest::newRow("digits as text") << "\"1700000000\"" << Q_INT64_C(1700000000);
    QTest::newRow("1") << "1" << Q_INT64_C(1);
    QTest::newRow("2^63 - 1 as text") << "\"9223372036854775807\"" << Q_INT64_C(9223372036854775807);
    // Must come back exactly. Read as a double the number would round up to 2^63, so the value has
    // to be taken from the JSON as a 64-bit integer.
    QTest::newRow("2^63 - 1 as number") << "9223372036854775807" << Q_INT64_C(9223372036854775807);
    QTest::newRow("2^63 as text") << "\"9223372036854775808\"" << Q_INT64_C(0);
    // One more than a qint64 can hold, so the JSON value is a double. It has to be refused before
    // any conversion, since converting it would be out of range.
    QTest::newRow("2^63 as number") << "9223372036854775808" << Q_INT64_C(0);
    QTest::newRow("2^64 as text (overflow)") << "\"18446744073709551616\"" << Q_INT64_C(0);
    QTest::newRow("\"0\"") << "\"0\"" << Q_INT64_C(0);
    QTest::newRow("0") << "0" << Q_INT64_C(0);
    QTest::newRow("empty text") << "\"\"" << Q_INT64_C(0);
    // Fractions are refused, not rounded to 1 or 2.
    QTest::newRow("1.5") << "1.5" << Q_INT64_C(0);
    QTest::newRow("negative") << "-5" << Q_INT64_C(0);
    QTest::newRow("\"-5\"") << "\"-5\"" << Q_INT64_C(0);
    // Text has to consist of digits alone. An exponent, a sign, a leading space or a trailing
    // letter makes the whole text invalid, and no leading part such as the 12 of "12a" is used.
    QTest::newRow("\"1e3\"") << "\"1e3\"" << Q_INT64_C(0);
    QTest::newRow("\" 12\"") << "\" 12\"" << Q_INT64_C(0);
    QTest::newRow("\"12a\"") << "\"12a\"" << Q_INT64_C(0);
    QTest::newRow("true") << "true" << Q_INT64_C(0);
    QTest::newRow("null") << "null" << Q_INT64_C(0);
    QTest::newRow("missing") << "" << Q_INT64_C(0);
}

void ControllerCredentialsTest::timestamp() {
    QFETCH(QString, member);
    QFETCH(qint64, value);
    // An empty member means that the key is absent, so the parser receives an undefined value.
    // This is a different case from the JSON null of the row before it.
    const QJsonObject holder = member.isEmpty()
                                   ? QJsonObject()
                                   : json(qPrintable(QStringLiteral("{\"t\":") + member + QLatin1Char('}')));
    QCOMPARE(parseRtcTimestamp(holder.value(QLatin1String("t"))), value);
}

// An identity may be text or a whole number from 0 up, and both come out as text. An empty result
// means that the value cannot serve as an identity.
void ControllerCredentialsTest::identityText_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << "\"app\""
                          << "app";
    QTest::newRow("whole number") << "12345"
                                  << "12345";
    // JSON does not separate integers from fractions, so 12345.0 is the whole number 12345 and the
    // text must not keep the ".0".
    QTest::newRow("whole number written with a fraction") << "12345.0"
                                                          << "12345";
    // Unlike in a timestamp, 0 is a usable value here and gives the text "0".
    QTest::newRow("0") << "0"
                       << "0";
    QTest::newRow("-1") << "-1"
                        << "";
    QTest::newRow("1.5") << "1.5"
                         << "";
    QTest::newRow("true") << "true"
                          << "";
    QTest::newRow("null") << "null"
                          << "";
    QTest::newRow("object") << "{}"
                            << "";
}

void ControllerCredentialsTest::identityText() {
    QFETCH(QString, member);
    QFETCH(QString, text);
    const QJsonObject holder = json(qPrintable(QStringLiteral("{\"v\":") + member + QLatin1Char('}')));
    QCOMPARE(rtcIdentityText(holder.value(QLatin1String("v"))), text);
}

// An empty error means success. The expected object lists only the fields to compare, under the
// names with an underscore, whatever alias the input used. A failing row expects nothing beyond
// its error code.
void ControllerCredentialsTest::flatten_data() {
    QTest::addColumn<QJsonObject>("rtc");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QJsonObject>("expected"); // the checked fields of the result

    const QJsonObject done = json(R"({"app_id":"app","channel_id":"room","user_id":"u1","token":"tok",)"
                                  R"("nonce":"n","timestamp":1700000000})");
    QTest::newRow("direct") << json(kDirect) << "" << done;
    // Shares the expected result of the direct row, so the aliases have to be renamed and the
    // timestamp text turned into the number 1700000000.
    QTest::newRow("aliases only") << json(R"({"appid":"app","channelid":"room","userid":"u1","token":"tok",)"
                                          R"("nonce":"n","timestamp":"1700000000"})")
                                  << "" << done;
    // The number 12345 becomes text in the result, and a nonce that was not sent becomes an empty
    // text instead of staying absent.
    QTest::newRow("appid 12345 as a number")
        << json(R"({"appid":12345,"channel_id":"room","user_id":"u1","token":"tok","timestamp":5})") << ""
        << json(
               R"({"app_id":"12345","channel_id":"room","user_id":"u1","token":"tok","nonce":"","timestamp":5})");
    // The two names are compared after conversion to text: "7" and 7 both give "7", so they agree
    // and are no mismatch.
    QTest::newRow("the same id as number and text")
        << json(R"({"app_id":"7","appid":7,"channel_id":"room","user_id":"u1","token":"tok","timestamp":5})")
        << ""
        << json(
               R"({"app_id":"7","channel_id":"room","user_id":"u1","token":"tok","nonce":"","timestamp":5})");
    QTest::newRow("alias mismatch")
        << json(
               R"({"app_id":"a","appid":"b","channel_id":"room","user_id":"u1","token":"tok","timestamp":5})")
        << "identity_alias_mismatch" << QJsonObject();
    // rtcIdentityText() turns -1 into an empty text, so the record is refused as incomplete, just
    // as without an app_id.
    QTest::newRow("app_id -1 counts as missing")
        << json(R"({"app_id":-1,"channel_id":"room","user_id":"u1","token":"tok","timestamp":5})")
        << "identity_missing" << QJsonObject();
    QTest::newRow("no user") << json(R"({"app_id":"app","channel_id":"room","token":"tok","timestamp":5})")
                             << "identity_missing" << QJsonObject();
    QTest::newRow("empty token")
        << json(R"({"app_id":"app","channel_id":"room","user_id":"u1","token":"","timestamp":5})")
        << "token_missing" << QJsonObject();
    QTest::newRow("token as a number")
        << json(R"({"app_id":"app","channel_id":"room","user_id":"u1","token":5,"timestamp":5})")
        << "token_missing"
        << QJsonObject(); // 5 is a valid timestamp: the direct form, whose token must be text
    QTest::newRow("nonce null") << json(R"({"app_id":"app","channel_id":"room","user_id":"u1","token":"tok",)"
                                        R"("nonce":null,"timestamp":5})")
                                << "" << json(R"({"nonce":"","timestamp":5})");
    // A null nonce counts as absent, but one of another type is an error and is not converted to
    // "5".
    QTest::newRow("nonce a number")
        << json(R"({"app_id":"app","channel_id":"room","user_id":"u1","token":"tok",)"
                R"("nonce":5,"timestamp":5})")
        << "nonce_type_invalid" << QJsonObject();

    // Without a valid timestamp the token carries the credentials.
    const QJsonObject outer = json(R"({"app_id":"app","channel_id":"room","user_id":"u1"})");
    // Uses the aliases and a timestamp as text, so unpacking has to apply the same renaming and
    // conversion as the direct form. The token "inner" and the number 42 must end up in the
    // result.
    const char* const inner =
        R"({"appid":"app","channelid":"room","userid":"u1","token":"inner","nonce":"n2",)"
        R"("timestamp":"42"})";
    const QJsonObject unpacked = json(R"({"app_id":"app","channel_id":"room","user_id":"u1","token":"inner",)"
                                      R"("nonce":"n2","timestamp":42})");
    // A timestamp that is present but invalid leads to the packed form just like a missing one.
    // Each of these gives 0 in parseRtcTimestamp(), for example "12a" or 2^63.
    for (const char* timestamp : {R"("0")", R"("")", "1.5", R"("12a")", "9223372036854775808"}) {
        QJsonObject rtc = withToken(outer, packed(inner));
        // Parsed inside a small object so that each value keeps its JSON type: "0" in quotes is
        // inserted as text and 1.5 as a number.
        rtc.insert(QStringLiteral("timestamp"),
                   json(qPrintable(QStringLiteral("{\"t\":") + timestamp + QLatin1Char('}')))
                       .value(QLatin1String("t")));
        QTest::addRow("packed, timestamp %s", timestamp) << rtc << "" << unpacked;
    }
    // Without an outer identity there is nothing to compare, and all three ids come from the
    // token.
    QTest::newRow("packed, no outer identity") << withToken(QJsonObject(), packed(inner)) << "" << unpacked;
    QTest::newRow("packed, not Base64 of JSON")
        << withToken(outer, QStringLiteral("not-a-token")) << "packed_token_not_json" << QJsonObject();
    QTest::newRow("packed, Base64 of an array")
        << withToken(outer, packed("[1,2]")) << "packed_token_not_json" << QJsonObject();
    // An empty object is valid JSON but carries nothing, and it gets the same code as unreadable
    // content and not the one for a missing identity.
    QTest::newRow("packed, Base64 of an empty object")
        << withToken(outer, packed("{}")) << "packed_token_not_json" << QJsonObject();
    // The inner record also lacks a token and a timestamp, yet the alias error is the one
    // reported, so that check comes first. The "packed_" prefix tells an identity error inside the
    // token from one outside it.
    QTest::newRow("packed, inner alias mismatch")
        << withToken(outer, packed(R"({"app_id":"a","appid":"b","channel_id":"room","user_id":"u1"})"))
        << "packed_identity_alias_mismatch" << QJsonObject();
    QTest::newRow("packed, inner without user")
        << withToken(outer, packed(R"({"app_id":"app","channel_id":"room","token":"t","timestamp":4})"))
        << "packed_identity_missing" << QJsonObject();
    // The outer record names only the channel. One differing id is enough to refuse it, even
    // though the inner record is complete by itself.
    QTest::newRow("packed, outer channel differs")
        << withToken(
               json(R"({"channel_id":"other"})"),
               packed(R"({"app_id":"app","channel_id":"room","user_id":"u1","token":"t","timestamp":4})"))
        << "identity_mismatch" << QJsonObject();
    // The timestamp rule is strict inside the token: there is no second level to unpack, so a
    // missing value ends in an error.
    QTest::newRow("packed, inner without timestamp")
        << withToken(outer, packed(R"({"app_id":"app","channel_id":"room","user_id":"u1","token":"t"})"))
        << "timestamp_invalid" << QJsonObject();
    // The outer record does hold a token, the packed text itself. It must not be passed on in
    // place of the missing inner one.
    QTest::newRow("packed, inner without token")
        << withToken(outer, packed(R"({"app_id":"app","channel_id":"room","user_id":"u1","timestamp":4})"))
        << "token_missing" << QJsonObject();
    // The credentials must come from one source. Keeping the outer nonce beside the inner token
    // would mix two records, so the result has an empty nonce.
    QTest::newRow("packed, inner nonce missing removes the outer one") << [&] {
        QJsonObject rtc = withToken(outer, packed(R"({"app_id":"app","channel_id":"room","user_id":"u1",)"
                                                  R"("token":"t","timestamp":4})"));
        rtc.insert(QStringLiteral("nonce"), QStringLiteral("outer"));
        return rtc;
    }() << "" << json(R"({"token":"t","nonce":"","timestamp":4})");
    // The line break lands inside the Base64 text, after eight characters, and decoding has to
    // skip it.
    QTest::newRow("packed, with line breaks and padding")
        << withToken(outer, packed(inner).insert(8, QLatin1Char('\n'))) << "" << unpacked;
}

void ControllerCredentialsTest::flatten() {
    QFETCH(QJsonObject, rtc);
    QFETCH(QString, error);
    QFETCH(QJsonObject, expected);
    // Starts with a text that no row expects, so a call that succeeds has to clear the code itself
    // and cannot just leave it alone.
    QString code = QStringLiteral("stale");
    const QJsonObject result = flattenRtcCredentials(rtc, &code);
    QCOMPARE(code, error);
    // A failure must return an empty object, so that no half-checked credentials can be used by a
    // caller that ignores the code.
    if (!error.isEmpty()) {
        QVERIFY(result.isEmpty());
        return;
    }
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // The type is compared on its own so that a timestamp left as text is reported as a wrong
        // type and not only as a different value.
        QCOMPARE(result.value(it.key()).type(), it.value().type());
        QCOMPARE(result.value(it.key()), it.value());
    }
    // Applies to every success, even if a row does not list the field: later code may read the
    // nonce as text and the timestamp as a number without checking.
    QVERIFY(result.value(QLatin1String("nonce")).isString());
    QVERIFY(result.value(QLatin1String("timestamp")).isDouble());
}

void ControllerCredentialsTest::flattenKeepsWhatItDoesNotCheck() {
    QJsonObject rtc = json(kDirect);
    // A field the function has no rule for. It has to be passed through, so that a new field in
    // the record is not lost on the way.
    rtc.insert(QStringLiteral("render_hint"), 3);
    const QJsonObject result = flattenRtcCredentials(rtc);
    QCOMPARE(result.value(QLatin1String("role")), QJsonValue(QStringLiteral("pub")));
    QCOMPARE(result.value(QLatin1String("session")), QJsonValue(QStringLiteral("s")));
    QCOMPARE(result.value(QLatin1String("token_type")), QJsonValue(QStringLiteral("t")));
    QCOMPARE(result.value(QLatin1String("render_hint")), QJsonValue(3));
    QCOMPARE(result.value(QLatin1String("timestamp")).toInteger(), Q_INT64_C(1700000000));
}

// The expected `adopted` is the session id taken from the reply, and it stays empty when the reply
// is refused or names none. With requireKey a reply may introduce a new session only if it repeats
// the start key, provided such a key is known.
void ControllerCredentialsTest::sessionBinding_data() {
    QTest::addColumn<QJsonObject>("payload");
    QTest::addColumn<bool>("requireKey");
    QTest::addColumn<QString>("startKey");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("adopted");
    const QString key = QStringLiteral("bound-v1:11111111-2222-3333-4444-555555555555");
    // A null text leaves the field out, while an empty one inserts it with an empty value. That is
    // why a missing echo is written QString() and an empty one "".
    const auto reply = [](const QString& sid, const QString& echo) {
        QJsonObject payload;
        if (!sid.isNull())
            payload.insert(QStringLiteral("session_id"), sid);
        if (!echo.isNull())
            payload.insert(QStringLiteral("start_request_key"), echo);
        return payload;
    };
    QTest::newRow("start reply naming nothing") << QJsonObject() << false << key << "" << true << "";
    // An empty echo is treated like none and not as a key that differs.
    QTest::newRow("start reply with an empty echo") << reply("s1", "") << false << key << "" << true << "s1";
    // Even where the echo is optional, one that is present has to match.
    QTest::newRow("start reply with another key")
        << reply("s1", "bound-v1:other") << false << key << "" << false << "";
    QTest::newRow("start reply introducing the session without echo")
        << reply("s1", QString()) << false << key << "" << true << "s1";
    // The same reply as in the row before, refused only because requireKey is set: a heartbeat
    // without the key could belong to another start.
    QTest::newRow("heartbeat introducing the session without echo")
        << reply("s1", QString()) << true << key << "" << false << "";
    QTest::newRow("heartbeat introducing the session with the key")
        << reply("s1", key) << true << key << "" << true << "s1";
    // The session is already known as s1, so the id alone is enough and no echo is needed.
    QTest::newRow("heartbeat naming the known session")
        << reply("s1", QString()) << true << key << "s1" << true << "s1";
    // The right key does not outweigh a wrong id. Once s1 is bound, a reply cannot switch to s2.
    QTest::newRow("heartbeat naming another session")
        << reply("s2", key) << true << key << "s1" << false << "";
    // Accepted with an empty id although s1 is current. The caller must not overwrite its session
    // with an empty result.
    QTest::newRow("heartbeat naming nothing") << QJsonObject() << true << key << "s1" << true << "";
    // With no start key to compare, requireKey has nothing to enforce and the id is taken.
    QTest::newRow("no start key known: a session id may come") << reply("s1", QString()) << true << ""
                                                               << "" << true << "s1";
    QTest::newRow("echo while no key is known") << reply(QString(), "bound-v1:x") << true << ""
                                                << "" << true << "";
}

void ControllerCredentialsTest::sessionBinding() {
    QFETCH(QJsonObject, payload);
    QFETCH(bool, requireKey);
    QFETCH(QString, startKey);
    QFETCH(QString, current);
    QFETCH(bool, accepted);
    QFETCH(QString, adopted);
    const binding::Verdict verdict = binding::acceptSessionBinding(payload, requireKey, startKey, current);
    QCOMPARE(verdict.accepted, accepted);
    QCOMPARE(verdict.sessionId, adopted);
}

// Each row gives the two ids, the exact JSON of the binding and the route built from it. Empty ids
// are left out, so two empty ones give {} and a route without a question mark.
void ControllerCredentialsTest::bindingAndItsQuery_data() {
    QTest::addColumn<QString>("sessionId");
    QTest::addColumn<QString>("startKey");
    QTest::addColumn<QByteArray>("binding");
    QTest::addColumn<QString>("route");
    QTest::newRow("empty") << ""
                           << "" << QByteArray("{}") << "account/live/current";
    QTest::newRow("key only") << ""
                              << "bound-v1:ab-c" << QByteArray(R"({"start_request_key":"bound-v1:ab-c"})")
                              << "account/live/current?start_request_key=bound-v1%3Aab-c";
    // Reserved characters are percent-encoded: the space becomes %20 and not a plus sign, the
    // slash %2F and the colon %3A. QJsonObject keeps its keys sorted, which puts session_id first
    // in both the JSON and the query.
    QTest::newRow("both, in key order")
        << "s 1/2"
        << "bound-v1:k" << QByteArray(R"({"session_id":"s 1/2","start_request_key":"bound-v1:k"})")
        << "account/live/current?session_id=s%201%2F2&start_request_key=bound-v1%3Ak";
}

void ControllerCredentialsTest::bindingAndItsQuery() {
    QFETCH(QString, sessionId);
    QFETCH(QString, startKey);
    QFETCH(QByteArray, binding);
    QFETCH(QString, route);
    // The local variable `binding` from the table does not hide the namespace here, because a name
    // in front of :: is looked up only among namespaces and types.
    const QJsonObject object = binding::liveSessionBinding(sessionId, startKey);
    QCOMPARE(QJsonDocument(object).toJson(QJsonDocument::Compact), binding);
    // The query is built from the object and not from the two ids, so both forms carry the same
    // fields.
    QCOMPARE(binding::liveSessionQuery(QStringLiteral("account/live/current"), object), route);
}

QTEST_MAIN(ControllerCredentialsTest)
#include "controller_credentials_test.moc"
