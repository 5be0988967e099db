// The account flows' rules on outside input, by tables: the addresses that may open in the browser, the
// promotion proofs, the e-mail form, retry times, the policy, the Google claim pair, the route parts from
// the interface, the update prompt's once-a-day rule and the legal documents as the reader sees them.

#include "controller/account_rules.h"
#include "controller/legal_documents.h"
#include "controller/update_prompt.h"
#include "support/test_environment.h"
#include "zolte/build_settings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 64 lower-case hex digits, the sixteen digits four times over. It contains letters, so the
// upper-case row really differs from it.
const QString kHex64 = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
// 36 characters in lower case, 32 hex digits and four hyphens. The rows with 35 and 37 characters
// are cut from it or added to it.
const QString kUuid = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");

// Joins plain text and encodes nothing, so a row reaches the rule exactly as written. The rest
// must begin with its own slash.
QString api(const QString& rest) {
    return QStringLiteral("https://") + QString::fromLatin1(zolte::build::apiHost) + rest;
}

QString google(const QString& rest) {
    return QStringLiteral("https://") + QString::fromLatin1(zolte::build::googleAuthorizationHost) + rest;
}

// Wraps the text in an array because QJsonDocument takes only an object or an array at the top
// level: "30" is parsed as [30] and element 0 is the number 30. Text that does not parse gives an
// undefined value.
QJsonValue json(const char* text) {
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

// A missing resource reads as an empty string, so callers check for emptiness before they compare;
// two missing files would otherwise look equal.
QString readResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Each rule has a _data function that fills the table and a test function that runs once per row.
// The rules are free functions and no fixture is shared, so rows and tests do not depend on their
// order.
class ControllerAccountRulesTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { isolateUserFolders(); }

private slots:
    void promotionLinks_data();
    void promotionLinks();
    void handoffBrowserUrls_data();
    void handoffBrowserUrls();
    void googleAuthorizationUrls_data();
    void googleAuthorizationUrls();
    void googleEntryUrls_data();
    void googleEntryUrls();
    void contactUrls_data();
    void contactUrls();
    void emailForm_data();
    void emailForm();
    void retryAfter_data();
    void retryAfter();
    void policyPayloads_data();
    void policyPayloads();
    void claimVerifierAndChallenge();
    void routeParts_data();
    void routeParts();
    void pageNumbers_data();
    void pageNumbers();
    void updatePromptOncePerVersionPerDay();
    void legalDocumentAssembly_data();
    void legalDocumentAssembly();
    void everyLegalDocumentShips();
};

// An accepted link gives back its proof, a refused one an empty string. The refused rows each
// change one thing about the valid link, so a failing row names the condition that broke.
void ControllerAccountRulesTest::promotionLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("proof");
    QTest::newRow("valid") << "zolte://promotion/" + kHex64 << kHex64;
    // The proof is not folded to lower case; upper-case digits are refused.
    QTest::newRow("upper-case digits") << "zolte://promotion/" + kHex64.toUpper() << QString();
    QTest::newRow("63 digits") << "zolte://promotion/" + kHex64.left(63) << QString();
    QTest::newRow("65 digits") << "zolte://promotion/" + kHex64 + "0" << QString();
    QTest::newRow("trailing slash") << "zolte://promotion/" + kHex64 + "/" << QString();
    // In a regular expression, $ also matches before a final line feed. This row fails if the
    // pattern is closed that way and not with a strict end anchor.
    QTest::newRow("trailing line feed") << "zolte://promotion/" + kHex64 + "\n" << QString();
    QTest::newRow("leading space") << " zolte://promotion/" + kHex64 << QString();
    QTest::newRow("other scheme") << "https://promotion/" + kHex64 << QString();
    QTest::newRow("empty") << QString() << QString();
}

void ControllerAccountRulesTest::promotionLinks() {
    QFETCH(QString, link);
    QFETCH(QString, proof);
    QCOMPARE(account_rules::promotionProofFromLink(link), proof);
    // These two checks do not depend on the row. They test the bare proof without its link, again
    // with the trailing line feed.
    QCOMPARE(account_rules::isPromotionProof(kHex64), true);
    QCOMPARE(account_rules::isPromotionProof(kHex64 + "\n"), false);
}

// The rule accepts one form only: https, the API host, the default port and the fixed path
// followed by a lower-case UUID, with nothing after it.
void ControllerAccountRulesTest::handoffBrowserUrls_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    const QString path = "/next/api/site/app-registration/" + kUuid;
    QTest::newRow("valid") << api(path) << true;
    // 443 is the https default, so naming it means the same address and must not be refused.
    QTest::newRow("port 443 given") << "https://" + QString::fromLatin1(zolte::build::apiHost) + ":443" + path
                                    << true;
    QTest::newRow("port 8443") << "https://" + QString::fromLatin1(zolte::build::apiHost) + ":8443" + path
                               << false;
    QTest::newRow("query") << api(path + "?a=1") << false;
    // QUrl tells an empty query from no query at all. A rule that only looked for query text would
    // let this address through.
    QTest::newRow("empty query") << api(path + "?") << false;
    QTest::newRow("fragment") << api(path + "#x") << false;
    // The host part is still the right one here, so comparing hosts alone would not refuse it.
    QTest::newRow("user information")
        << "https://user@" + QString::fromLatin1(zolte::build::apiHost) + path << false;
    QTest::newRow("http") << "http://" + QString::fromLatin1(zolte::build::apiHost) + path << false;
    QTest::newRow("other host") << "https://example.org" + path << false;
    // The path ends with the id, so dropping its last character leaves an id of 35.
    QTest::newRow("35 characters") << api(path.chopped(1)) << false;
    QTest::newRow("37 characters") << api(path + "a") << false;
    QTest::newRow("upper-case id") << api("/next/api/site/app-registration/" + kUuid.toUpper()) << false;
    // 33 characters of the id plus the three of "%2F" make 36 again, so a length check alone would
    // accept this. The characters themselves must be checked.
    QTest::newRow("encoded slash") << api("/next/api/site/app-registration/" + kUuid.left(33) + "%2F")
                                   << false;
    QTest::newRow("other path") << api("/next/api/site/google-entry/" + kUuid) << false;
    // The bracket opens an IPv6 host that is never closed, so the text does not parse as a URL and
    // must be refused without further reading.
    QTest::newRow("not a URL") << QStringLiteral("https://[bad") << false;
}

void ControllerAccountRulesTest::handoffBrowserUrls() {
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(account_rules::handoffBrowserUrlAllowed(url), allowed);
}

// Two inputs decide together: the address and the flow id that came with it. The first rows vary
// the address with a good id, the last three vary the id with a good address.
void ControllerAccountRulesTest::googleAuthorizationUrls_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("flowId");
    QTest::addColumn<bool>("allowed");
    const QString host = QString::fromLatin1(zolte::build::googleAuthorizationHost);
    const QString good = google("/o/oauth2/v2/auth?client_id=1&state=2");
    QTest::newRow("valid with a query") << good << kUuid << true;
    // Besides the explicit default port, this row shows that the query is optional here.
    QTest::newRow("port 443") << "https://" + host + ":443/o/oauth2/v2/auth" << kUuid << true;
    QTest::newRow("port 8443") << "https://" + host + ":8443/o/oauth2/v2/auth" << kUuid << false;
    QTest::newRow("http") << "http://" + host + "/o/oauth2/v2/auth" << kUuid << false;
    QTest::newRow("other host") << "https://evil.example/o/oauth2/v2/auth" << kUuid << false;
    // Each rule has its own host. The API host, right for the other two browser rules, is refused
    // for the authorization page.
    QTest::newRow("API host") << api("/o/oauth2/v2/auth") << kUuid << false;
    QTest::newRow("other path") << google("/o/oauth2/auth") << kUuid << false;
    QTest::newRow("user information") << "https://a:b@" + host + "/o/oauth2/v2/auth" << kUuid << false;
    QTest::newRow("fragment") << good + "#f" << kUuid << false;
    QTest::newRow("flow id not a UUID") << good << QStringLiteral("flow-1") << false;
    // The all-zero id has the correct UUID form, so checking the form is not enough; the null
    // value has to be refused separately.
    QTest::newRow("null flow id") << good << QStringLiteral("00000000-0000-0000-0000-000000000000") << false;
    QTest::newRow("empty flow id") << good << QString() << false;
}

void ControllerAccountRulesTest::googleAuthorizationUrls() {
    QFETCH(QString, url);
    QFETCH(QString, flowId);
    QFETCH(bool, allowed);
    QCOMPARE(account_rules::googleAuthorizationUrlAllowed(url, flowId), allowed);
}

// Unlike the handoff address, this one must carry a query, and its path must match as a whole: a
// further step such as "/x" is refused.
void ControllerAccountRulesTest::googleEntryUrls_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("valid") << api("/next/api/site/google-entry?flow=1") << true;
    QTest::newRow("no query") << api("/next/api/site/google-entry") << false;
    QTest::newRow("other path") << api("/next/api/site/google-entry/x?flow=1") << false;
    // Path and query are those of the valid row, so only the host can be the reason for refusal.
    QTest::newRow("Google host") << google("/next/api/site/google-entry?flow=1") << false;
    QTest::newRow("fragment") << api("/next/api/site/google-entry?flow=1#x") << false;
    QTest::newRow("port 8443") << "https://" + QString::fromLatin1(zolte::build::apiHost) +
                                      ":8443/next/api/site/google-entry?flow=1"
                               << false;
}

void ControllerAccountRulesTest::googleEntryUrls() {
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(account_rules::googleEntryUrlAllowed(url), allowed);
}

// Any host, port, query and fragment may pass here. What remains required is https, a host, and no
// user information.
void ControllerAccountRulesTest::contactUrls_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://support.example.org/chat?x=1#top" << true;
    QTest::newRow("https on a port") << "https://support.example.org:8443/" << true;
    QTest::newRow("http") << "http://support.example.org/" << false;
    QTest::newRow("user information") << "https://user:pw@support.example.org/" << false;
    QTest::newRow("user name only") << "https://user@support.example.org/" << false;
    // The third slash begins the path at once, so the scheme is right but the host is empty.
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("relative") << "/chat" << false;
    QTest::newRow("empty") << QString() << false;
}

void ControllerAccountRulesTest::contactUrls() {
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(account_rules::contactUrlAllowed(url), allowed);
}

// The middle column is what normalising must return, the last one is the verdict on that text.
void ControllerAccountRulesTest::emailForm_data() {
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<bool>("plausible");
    QTest::newRow("plain") << "a@b.co"
                           << "a@b.co" << true;
    QTest::newRow("spaces and capitals") << "  Me@Example.ORG \t"
                                         << "me@example.org" << true;
    QTest::newRow("no dot after the at sign") << "me@example"
                                              << "me@example" << false;
    QTest::newRow("dot at the end") << "me@example."
                                    << "me@example." << false;
    QTest::newRow("empty local part") << "@example.org"
                                      << "@example.org" << false;
    QTest::newRow("two at signs") << "a@b@c.org"
                                  << "a@b@c.org" << false;
    // Only the ends are trimmed. An inner space survives normalising and then makes the address
    // implausible.
    QTest::newRow("inner space") << "a b@c.org"
                                 << "a b@c.org" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void ControllerAccountRulesTest::emailForm() {
    QFETCH(QString, identifier);
    QFETCH(QString, normalised);
    QFETCH(bool, plausible);
    QCOMPARE(account_rules::normalisedEmail(identifier), normalised);
    // Given the table's normalised text and not the raw input, because the plausibility rule
    // expects an address that is already trimmed and lowered.
    QCOMPARE(account_rules::plausibleEmail(normalised), plausible);
}

// A whole number is passed on as it is, anything else becomes 60 seconds.
void ControllerAccountRulesTest::retryAfter_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("missing") << "null" << qint64(60);
    QTest::newRow("30") << "30" << qint64(30);
    QTest::newRow("0") << "0" << qint64(0);
    // Zero and negative numbers are not raised to a minimum, so code that uses the result must be
    // ready for them.
    QTest::newRow("-5") << "-5" << qint64(-5);
    // A fraction is not rounded: 5.5 gives 60, not 5 or 6.
    QTest::newRow("fraction") << "5.5" << qint64(60);
    // Digits inside a JSON string are not converted; the value has to be a JSON number.
    QTest::newRow("text") << "\"5\"" << qint64(60);
    // Far beyond the range of qint64, where converting the double would be undefined behaviour in
    // C++. The range must be checked before the conversion.
    QTest::newRow("huge") << "1e300" << qint64(60);
}

void ControllerAccountRulesTest::retryAfter() {
    QFETCH(QString, value);
    QFETCH(qint64, seconds);
    // The word "null" in the table marks a missing field and becomes an undefined value, which is
    // what reading an absent key from a QJsonObject yields. It does not test a JSON null.
    const QJsonValue parsed = value == QLatin1String("null") ? QJsonValue(QJsonValue::Undefined)
                                                             : json(value.toLatin1().constData());
    QCOMPARE(account_rules::retryAfterSeconds(parsed), seconds);
}

// Only the first payload is complete. The others drop one of the three fields, set the minimum
// length to 0, or are no object at all.
void ControllerAccountRulesTest::policyPayloads_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("valid");
    QTest::newRow("complete")
        << QByteArray(
               R"({"registrationEnabled":true,"verificationRequired":false,"minimumPasswordLength":8})")
        << true;
    // The field is present and a number, so this row tests the value: a minimum of 0 is refused.
    QTest::newRow("minimum 0")
        << QByteArray(R"({"registrationEnabled":true,"verificationRequired":true,"minimumPasswordLength":0})")
        << false;
    QTest::newRow("minimum missing") << QByteArray(
                                            R"({"registrationEnabled":true,"verificationRequired":true})")
                                     << false;
    QTest::newRow("verification missing")
        << QByteArray(R"({"registrationEnabled":true,"minimumPasswordLength":8})") << false;
    QTest::newRow("registration missing")
        << QByteArray(R"({"verificationRequired":true,"minimumPasswordLength":8})") << false;
    QTest::newRow("not an object") << QByteArray("[1]") << false;
}

void ControllerAccountRulesTest::policyPayloads() {
    QFETCH(QByteArray, payload);
    QFETCH(bool, valid);
    const QJsonDocument document = QJsonDocument::fromJson(payload);
    // A document holds either an object or an array, so the "[1]" row has to be passed on as an
    // array to reach the rule as a value that is not an object.
    const QJsonValue value =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    QCOMPARE(account_rules::validAuthPolicy(value), valid);
}

void ControllerAccountRulesTest::claimVerifierAndChallenge() {
    // 32 bytes are 256 bits, and at 6 bits a character that takes 43 characters without padding.
    // The class holds the URL-safe alphabet, with - and _ in place of + and /.
    static const QRegularExpression base64Url(QStringLiteral("\\A[A-Za-z0-9_-]{43}\\z"));
    const QString first = account_rules::newClaimVerifier();
    const QString second = account_rules::newClaimVerifier();
    QVERIFY2(base64Url.match(first).hasMatch(), qPrintable(first));
    // Decoding proves that the 43 characters stand for exactly 32 bytes, which the pattern alone
    // does not show.
    QCOMPARE(QByteArray::fromBase64(first.toLatin1(), QByteArray::Base64UrlEncoding).size(), 32);
    // Two calls in a row must differ; a fixed verifier would pass every other check here.
    QVERIFY(first != second);
    // SHA-256 of "abc", the standard's own example.
    QCOMPARE(account_rules::claimChallenge(QStringLiteral("abc")),
             QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // The hash runs over the verifier's text, its 43 characters, and not over the 32 bytes they
    // decode to. Whoever checks the claim must hash the same form.
    QCOMPARE(
        account_rules::claimChallenge(first),
        QString::fromLatin1(QCryptographicHash::hash(first.toLatin1(), QCryptographicHash::Sha256).toHex()));
}

// Everything but letters, digits and the marks - . _ ~ is percent-encoded, so a value from the
// interface stays one single part of the route.
void ControllerAccountRulesTest::routeParts_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("part");
    QTest::newRow("space and slash") << QVariant("a b/c") << "a%20b%2Fc";
    QTest::newRow("unreserved stay") << QVariant("A-z0._~") << "A-z0._~";
    // The dots may stay, but the slash becomes %2F, so the value cannot step out of its place and
    // name another route.
    QTest::newRow("path step") << QVariant("../wallet") << "..%2Fwallet";
    QTest::newRow("query and fragment") << QVariant("x?y=1#z") << "x%3Fy%3D1%23z";
    // The percent sign is encoded too. Left alone, it could be read as the start of an escape.
    QTest::newRow("percent") << QVariant("100%") << "100%25";
    // Two characters of three UTF-8 bytes each give six escapes.
    QTest::newRow("UTF-8") << QVariant(QString::fromUtf8("开放")) << "%E5%BC%80%E6%94%BE";
    QTest::newRow("number") << QVariant(42) << "42";
    // A missing value gives an empty part and not a placeholder word, so a route built from it
    // ends in nothing.
    QTest::newRow("missing") << QVariant() << "";
}

void ControllerAccountRulesTest::routeParts() {
    QFETCH(QVariant, value);
    QFETCH(QString, part);
    QCOMPARE(account_rules::routePart(value), part);
}

// Pages count from 1. Whatever is missing, below 1 or not a number falls back to 1, while a number
// given as text is converted.
void ControllerAccountRulesTest::pageNumbers_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("page");
    QTest::newRow("missing") << QVariant() << 1;
    QTest::newRow("0") << QVariant(0) << 1;
    QTest::newRow("-3") << QVariant(-3) << 1;
    QTest::newRow("3") << QVariant(3) << 3;
    QTest::newRow("text 4") << QVariant("4") << 4;
    QTest::newRow("not a number") << QVariant("x") << 1;
}

void ControllerAccountRulesTest::pageNumbers() {
    QFETCH(QVariant, value);
    QFETCH(int, page);
    QCOMPARE(account_rules::pageNumber(value), page);
}

void ControllerAccountRulesTest::updatePromptOncePerVersionPerDay() {
    // Declared before the settings, so it is destroyed after them: QSettings writes pending
    // changes in its destructor and needs the folder to be there still.
    QTemporaryDir folder;
    QSettings settings(folder.filePath("settings.ini"), QSettings::IniFormat);
    // The date is handed in by the caller, so the change of day can be tested without the clock.
    const QDate today(2026, 3, 2);
    using update_prompt::recordUpdatePrompt;
    using update_prompt::shouldShowUpdatePrompt;

    // Nothing is stored yet, so the empty version alone is the reason for the refusal.
    QVERIFY(!shouldShowUpdatePrompt(settings, today, QString()));
    QVERIFY(shouldShowUpdatePrompt(settings, today, "1.2.3"));
    recordUpdatePrompt(settings, today, "1.2.3");
    recordUpdatePrompt(settings, today, "1.2.3"); // recorded once
    QVERIFY(!shouldShowUpdatePrompt(settings, today, "1.2.3"));
    // The rule counts per version, so a newer one may still be offered on the day an older one was
    // shown.
    QVERIFY(shouldShowUpdatePrompt(settings, today, "1.2.4"));
    QVERIFY(shouldShowUpdatePrompt(settings, today, "1.2.3-RC")); // exact, case-sensitive
    recordUpdatePrompt(settings, today, "1.2.4");
    // The second recording of 1.2.3 added nothing, and 1.2.4 was appended behind it.
    QCOMPARE(settings.value("updates/promptVersions").toStringList(), (QStringList{"1.2.3", "1.2.4"}));

    // The next day starts a new list with that day's first version.
    const QDate tomorrow = today.addDays(1);
    // 1.2.3 was recorded on 2 March but may be shown again on 3 March: the stored list counts only
    // together with its stored date.
    QVERIFY(shouldShowUpdatePrompt(settings, tomorrow, "1.2.3"));
    recordUpdatePrompt(settings, tomorrow, "1.2.4");
    // The list was replaced, not extended. Otherwise yesterday's 1.2.3 would still be in it and
    // count as shown today.
    QCOMPARE(settings.value("updates/promptVersions").toStringList(), QStringList{"1.2.4"});
    QCOMPARE(settings.value("updates/promptDate").toDate(), tomorrow);
    recordUpdatePrompt(settings, tomorrow, QString()); // an empty version is never recorded
    QCOMPARE(settings.value("updates/promptVersions").toStringList(), QStringList{"1.2.4"});

    // What another writer stored is read back the same way.
    QSettings again(folder.filePath("settings.ini"), QSettings::IniFormat);
    QVERIFY(!shouldShowUpdatePrompt(again, tomorrow, "1.2.4"));
}

// Each row names the key and language asked for, the file they must lead to and the folder of the
// translation expected in front of the master.
void ControllerAccountRulesTest::legalDocumentAssembly_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("translation"); // empty: the master alone
    QTest::newRow("privacy in en") << "privacy"
                                   << "en"
                                   << "PRIVACY-POLICY.md"
                                   << "en";
    QTest::newRow("terms in zh-Hant") << "terms"
                                      << "zh-Hant"
                                      << "USER-AGREEMENT.md"
                                      << "zh-Hant";
    QTest::newRow("third-party in pt-BR") << "third-party"
                                          << "pt-BR"
                                          << "DATA-THIRD-PARTY-LIST.md"
                                          << "pt-BR";
    // The master is itself in Simplified Chinese, so this language adds no translation.
    QTest::newRow("billing in zh-Hans") << "billing"
                                        << "zh-Hans"
                                        << "BILLING-REFUND-RULES.md"
                                        << "";
    QTest::newRow("ai without a language") << "ai"
                                           << ""
                                           << "AI-CONTENT-RULES.md"
                                           << "";
    QTest::newRow("a language without translations") << "ai"
                                                     << "fr"
                                                     << "AI-CONTENT-RULES.md"
                                                     << "";
    // Put into the resource path as it stands, this would lead from the Legal folder back to the
    // master, which would then appear twice. A language that is not known must give the master
    // alone.
    QTest::newRow("a path as language") << "ai"
                                        << "../Legal"
                                        << "AI-CONTENT-RULES.md"
                                        << "";
}

void ControllerAccountRulesTest::legalDocumentAssembly() {
    QFETCH(QString, key);
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, translation);
    const auto document = legal_documents::load(key, language);
    // Must come before the document is used, since load gives an empty result for a key it does
    // not know.
    QVERIFY(document);
    const QString master = readResource(":/assets/Legal/" + file);
    // If the resources were not built in, the expected text would be empty as well. This stops the
    // comparison below from passing on nothing.
    QVERIFY(!master.isEmpty());
    if (translation.isEmpty()) {
        QCOMPARE(document->text, master);
        return;
    }
    const QString localised = readResource(":/assets/Legal/" + translation + "/" + file);
    QVERIFY(!localised.isEmpty());
    // The order is fixed: a notice that the complete Chinese original follows, the translation, a
    // Markdown rule, then the untouched master.
    QCOMPARE(document->text, QStringLiteral("以下为本地化阅读说明，完整简体中文原文附后。\n\n") + localised +
                                 "\n\n---\n\n" + master);
}

void ControllerAccountRulesTest::everyLegalDocumentShips() {
    const QList<QPair<QString, QString>> table = {{"terms", "用户协议"},
                                                  {"privacy", "隐私政策"},
                                                  {"billing", "积分购买协议"},
                                                  {"ai", "AI 内容使用规范"},
                                                  {"third-party", "个人信息与第三方服务说明"}};
    // Covers each key with its exact title, and then each translated language for that key.
    for (const auto& [key, title] : table) {
        const auto document = legal_documents::load(key, QString());
        QVERIFY2(document, qPrintable(key));
        QCOMPARE(document->title, title);
        // A missing translation makes load fall back to the master alone, with equal length. Only
        // a longer text proves that the translation is there.
        for (const char* language : {"en", "es", "ja", "ko", "pt-BR", "zh-Hant"})
            QVERIFY2(legal_documents::load(key, QString::fromLatin1(language))->text.size() >
                         document->text.size(),
                     qPrintable(key + "/" + language));
    }
    // Keys match exactly: case, a trailing space, a path or the file's own name all make the key
    // unknown, and no near match is tried.
    for (const char* unknown : {"", "Terms", "terms ", "../terms", "USER-AGREEMENT.md"})
        QVERIFY2(!legal_documents::load(QString::fromLatin1(unknown), "en"), unknown);
}

// These rules need no windows, so the guiless main is enough: it creates a QCoreApplication and
// runs without a display.
QTEST_GUILESS_MAIN(ControllerAccountRulesTest)
#include "controller_account_rules_test.moc"
