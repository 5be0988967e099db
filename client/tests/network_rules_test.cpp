/*
 * Checks the client's network-side rules as plain functions, without sending a request: cutting
 * service texts, wording failed replies, picking a reply's payload, capping a body written by
 * curl, and building key pins and heartbeat URLs. The two table-driven tests each pair a `_data`
 * slot that fills rows with a slot of the same name, which Qt Test runs once per row. JSON inputs
 * are literals parsed by one small helper. Expected pins and hosts are read from the build
 * settings, so the tests follow a change there.
 */
#include "network/api_messages.h"
#include "network/api_result.h"
#include "network/heartbeat_sender.h"
#include "network/key_pins.h"
#include "network/service_text.h"
#include "support/test_environment.h"
#include "zolte/build_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// The text is read up to its first NUL. Input that is empty or not a JSON object gives an empty
// object, so a row without a body takes the same path as the others.
QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class NetworkRulesTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls a static `initMain` before it constructs the application object, so the
    // folders are set up before anything in the application can look them up.
    static void initMain() { isolateUserFolders(); }

private slots:
    void serviceTextsAreCutInWholeCodePoints_data();
    void serviceTextsAreCutInWholeCodePoints();
    void serviceTextsAreCutAtAnyDepth();
    void failureMessages_data();
    void failureMessages();
    void envelopePayloadPrefersData();
    void heartbeatBodyIsCappedAt64KiB();
    void pinsInCurlForm();
    void heartbeatUrls();
};

void NetworkRulesTest::serviceTextsAreCutInWholeCodePoints_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    // One code point but two UTF-16 units, so `QString::size` would count it as 2.
    const QString smile = QStringLiteral("😀");
    const QString mark = QStringLiteral("…");
    QTest::newRow("shorter stays") << QStringLiteral("名字") << 3 << QStringLiteral("名字");
    QTest::newRow("exactly the limit") << QStringLiteral("abc") << 3 << QStringLiteral("abc");
    // The mark takes one of the places: limit 4 leaves three letters plus the mark.
    QTest::newRow("cut, the mark within the limit") << QStringLiteral("abcdef") << 4 << "abc" + mark;
    QTest::newRow("pairs count once") << smile.repeated(5) << 3 << smile.repeated(2) + mark;
    // Six UTF-16 units but three code points, so nothing is cut.
    QTest::newRow("the limit in code points, more units") << smile.repeated(3) << 3 << smile.repeated(3);
    // Five code points with limit 4 keep a, b and the emoji, which are four units. Keeping three
    // units instead would split the pair.
    QTest::newRow("a pair at the cut stays whole")
        << QStringLiteral("ab") + smile + "cd" << 4 << QStringLiteral("ab") + smile + mark;
    // The emoji is the fourth code point, and the mark needs that place.
    QTest::newRow("a pair just past the cut is left out")
        << QStringLiteral("abc") + smile + "d" << 4 << "abc" + mark;
    // A QString may hold an unpaired surrogate. Here it is one of four code points, so limit 2
    // keeps it and puts the mark in the second place.
    QTest::newRow("a lone high surrogate counts as one")
        << QString(QChar(0xD83D)) + "abc" << 2 << QString(QChar(0xD83D)) + mark;
    QTest::newRow("room for the mark alone") << QStringLiteral("ab") << 1 << mark;
    QTest::newRow("empty") << QString() << 3 << QString();
}

void NetworkRulesTest::serviceTextsAreCutInWholeCodePoints() {
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    const QString shown = service_text::cut(text, limit);
    QCOMPARE(shown, expected);
    // `toUcs4` gives one entry per surrogate pair, so its size is the code point count, with the
    // mark included.
    QVERIFY(shown.toUcs4().size() <= limit);
}

void NetworkRulesTest::serviceTextsAreCutAtAnyDepth() {
    // Strings are cut inside arrays and nested objects, while keys such as "count", the number
    // 123456 and the boolean stay as they are although they are longer than the limit of 3.
    const QJsonValue value =
        QJsonObject{{"name", "abcdef"},
                    {"count", 123456},
                    {"items", QJsonArray{"ghijkl", QJsonObject{{"text", "mnopqr"}}, true}}};
    const QJsonValue expected = QJsonObject{
        {"name", "ab…"}, {"count", 123456}, {"items", QJsonArray{"gh…", QJsonObject{{"text", "mn…"}}, true}}};
    QCOMPARE(service_text::cutAll(value, 3), expected);
    QCOMPARE(service_text::cutList(QJsonArray{"abcdef", 1}, 2), (QVariantList{"a…", 1.0}));
    // A value that is not an array gives an empty list rather than a list of one.
    QCOMPARE(service_text::cutList(QJsonValue("not a list"), 2), QVariantList());
}

void NetworkRulesTest::failureMessages_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    const QString live = QStringLiteral("account/live/start");
    const QString points = QStringLiteral("当前可用积分不足 120，请先充值后开始 AI");
    const QString network = QStringLiteral("请求未完成，请检查网络后重试");
    const QString input = QStringLiteral("输入内容不符合要求，请检查必填项后重试");
    const QString tooLarge = QStringLiteral("参考图过大，请压缩图片或换一张后重试。");
    const QString busy = QStringLiteral("操作较频繁，请稍后重试");
    QTest::newRow("service message passes")
        << "account/wallet" << 400 << QByteArray(R"({"message":"余额不足"})") << "余额不足";
    // On the live routes the English sentence is replaced by a Chinese one that carries over its
    // number, here 120. The same reply on another route passes through unchanged.
    QTest::newRow("points on live start")
        << live << 402 << QByteArray(R"({"message":"At least 120 points are required"})") << points;
    QTest::newRow("points on live switch")
        << "account/live/switch" << 402 << QByteArray(R"({"message":"At least 120 points are required"})")
        << points;
    QTest::newRow("points elsewhere unchanged")
        << "account/wallet" << 402 << QByteArray(R"({"message":"At least 120 points are required"})")
        << "At least 120 points are required";
    QTest::newRow("points sentence must be whole")
        << live << 402 << QByteArray(R"({"message":"At least 120 points are required!"})")
        << "At least 120 points are required!";
    // In a regular expression `$` also matches before a final line feed, so this row fails if the
    // sentence is matched with a plain `$` at its end.
    QTest::newRow("points sentence then a line feed")
        << live << 402 << QByteArray(R"({"message":"At least 120 points are required\n"})")
        << "At least 120 points are required\n";
    QTest::newRow("413 on live start") << live << 413 << QByteArray("{}") << tooLarge;
    // This route has its own text for 422, which takes the place of the general input message.
    QTest::newRow("422 on reference images")
        << "account/reference-images/resolve" << 422 << QByteArray("{}") << "图片处理失败，请重新选择";
    QTest::newRow("413 on reference images")
        << "account/reference-images" << 413 << QByteArray("{}") << tooLarge;
    QTest::newRow("invalid credentials")
        << "account/login" << 401 << QByteArray(R"({"code":"invalid_credentials"})") << "账号或密码不正确";
    // A known code decides the text even when the reply brings a message of its own.
    QTest::newRow("suspended") << "account/login" << 403
                               << QByteArray(R"({"code":"ACCOUNT_SUSPENDED","message":"x"})")
                               << "账号已停用，请联系管理员";
    QTest::newRow("429 wins over the code")
        << "account/login" << 429 << QByteArray(R"({"code":"invalid_credentials"})") << busy;
    // Server errors hide the service's message, so "boom" must not reach the user.
    QTest::newRow("500") << "account/wallet" << 500 << QByteArray(R"({"message":"boom"})")
                         << "服务暂时不可用，请稍后重试";
    QTest::newRow("503") << "account/wallet" << 503 << QByteArray("{}") << "服务暂时不可用，请稍后重试";
    // Both fields are in error and the e-mail code is reported. An error value may be an array, as
    // here, or a plain string, as in the next rows.
    QTest::newRow("register: e-mail code before password")
        << "account/register" << 422 << QByteArray(R"({"errors":{"password":["x"],"email_code":["y"]}})")
        << "邮箱验证码不正确、已过期或已失效，请重新获取。";
    QTest::newRow("register: challenge id")
        << "account/register" << 422 << QByteArray(R"({"errors":{"challenge_id":"x"}})")
        << "邮箱验证码不正确、已过期或已失效，请重新获取。";
    QTest::newRow("register: password")
        << "account/register" << 422 << QByteArray(R"({"errors":{"password":"x"}})")
        << "密码至少 8 位，须包含大写字母、小写字母和数字。";
    // QJsonObject keeps its keys sorted, so "identifier" comes before "termsAccepted". The terms
    // text must still win, which means that the order of checks decides and not the order of keys.
    QTest::newRow("register: terms") << "account/register" << 422
                                     << QByteArray(R"({"errors":{"termsAccepted":"x","identifier":"y"}})")
                                     << "请先阅读并同意用户协议和隐私政策。";
    QTest::newRow("register: identifier")
        << "account/register" << 422 << QByteArray(R"({"errors":{"identifier":"x"}})")
        << "请检查邮箱地址；该邮箱若已注册，请直接登录或找回密码。";
    // A field without its own text falls back to the general input message, and the English
    // "Invalid" is not shown.
    QTest::newRow("register: other field, English")
        << "account/register" << 422 << QByteArray(R"({"errors":{"name":"x"},"message":"Invalid"})") << input;
    QTest::newRow("422 English elsewhere")
        << "account/profile" << 422 << QByteArray(R"({"message":"The name field is required."})") << input;
    // For 422 a Chinese message is shown as sent, while an English one is replaced.
    QTest::newRow("422 Chinese passes")
        << "account/profile" << 422 << QByteArray(R"({"message":"名称不能为空"})") << "名称不能为空";
    QTest::newRow("422 without message") << "account/profile" << 422 << QByteArray("{}") << input;
    QTest::newRow("empty message") << "account/wallet" << 400 << QByteArray("{}") << network;
    // An empty body parses to an empty object, so message and code are both empty and the network
    // text is used.
    QTest::newRow("3xx") << "account/wallet" << 302 << QByteArray() << network;
}

void NetworkRulesTest::failureMessages() {
    QFETCH(QString, route);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    const QJsonObject json = object(body.constData());
    // Message and code are passed separately from the JSON. A missing key gives an empty string
    // for either.
    QCOMPARE(
        failureMessage(route, status, json, json.value("message").toString(), json.value("code").toString()),
        expected);
}

void NetworkRulesTest::envelopePayloadPrefersData() {
    ApiResult result;
    result.json = object(R"({"data":{"a":1},"value":{"b":2}})");
    QCOMPARE(envelopePayload(result).toObject().value("a").toInt(), 1);
    result.json = object(R"({"value":[1,2]})");
    QVERIFY(envelopePayload(result).isArray());
    // The presence of "data" decides, not its content: an explicit null is returned and "value" is
    // not consulted.
    result.json = object(R"({"data":null,"value":3})");
    QVERIFY(envelopePayload(result).isNull());
    // With neither key the result is undefined, which callers can tell apart from a null payload.
    result.json = object(R"({"other":1})");
    QVERIFY(envelopePayload(result).isUndefined());
}

// The function has the shape of a libcurl write callback: it returns the number of bytes taken,
// and a return that differs from the number offered makes curl abort the transfer. A refused chunk
// must leave the buffer untouched, hence the size check after the refusal.
void NetworkRulesTest::heartbeatBodyIsCappedAt64KiB() {
    QByteArray body;
    QByteArray chunk(65535, 'x');
    QCOMPARE(curlWriteBody(chunk.data(), 1, 65535, &body), std::size_t{65535});
    char one = 'y';
    QCOMPARE(curlWriteBody(&one, 1, 1, &body), std::size_t{1}); // 65536 bytes: accepted
    QCOMPARE(curlWriteBody(&one, 1, 1, &body), std::size_t{0}); // 65537: refused
    QCOMPARE(body.size(), 65536);

    QByteArray other;
    // One chunk over the cap is refused whole; its first 65536 bytes are not kept.
    QByteArray big(65537, 'z');
    QCOMPARE(curlWriteBody(big.data(), 1, 65537, &other), std::size_t{0});
    // Two times four is only 8 bytes, far below the cap, so the item size alone causes the
    // refusal.
    QCOMPARE(curlWriteBody(big.data(), 2, 4, &other), std::size_t{0}); // only byte-sized items
    QVERIFY(other.isEmpty());
}

void NetworkRulesTest::pinsInCurlForm() {
    const QByteArray list = curlPinList();
    // Curl separates pins with a semicolon, a character that base64 does not use, so the split
    // cannot break a pin. The size check returns from the test on failure, which keeps the
    // indexing below in range.
    const QList<QByteArray> pins = list.split(';');
    QCOMPARE(pins.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(pins[i].startsWith("sha256//"));
        // The prefix "sha256//" has 8 characters, and a 32-byte digest in base64 has 44: eleven
        // groups of four, padding included.
        QCOMPARE(pins[i].size(), 8 + 44);
        // `toHex` writes lowercase, so the digests in the build settings have to be lowercase hex
        // in the same order as the pins.
        QCOMPARE(QByteArray::fromBase64(pins[i].mid(8)).toHex(), QByteArray(zolte::build::apiPins[i]));
    }
    QCOMPARE(pinnedKeyDigests().size(), 2);
    // The digests are raw bytes, 32 each, not the 64 hex digits of the build settings.
    QCOMPARE(pinnedKeyDigests().first().size(), 32);
}

void NetworkRulesTest::heartbeatUrls() {
    // The argument selects the host, and the path is the same for both.
    QCOMPARE(heartbeatUrl(1),
             "https://" + QByteArray(zolte::build::apiHost) + "/next/api/account/live/heartbeat");
    QCOMPARE(heartbeatUrl(2),
             "https://" + QByteArray(zolte::build::heartbeatHost) + "/next/api/account/live/heartbeat");
}

// Creates only a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(NetworkRulesTest)
#include "network_rules_test.moc"
