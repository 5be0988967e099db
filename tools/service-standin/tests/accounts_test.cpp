// Accounts of the service stand-in: sign-in, the tokens (401 after sign-out, "SESSION_REPLACED" after a
// second sign-in), registration with the mailed code, recovery, the password change, the devices and how
// passwords and codes are kept.

#include "service/password_hash.h"
#include "service_client.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("demo@zolte.local");
// Has letters, a digit and more than eight characters, so it meets the rules the registration rows
// test. One sign-in row differs from it just in the case of the last letter.
const QString kPassword = QStringLiteral("Zolte2026demo");

// Starts the service with the demo account alone. The tests count on that: it holds id 10001, so
// the first account registered in a test must get 10002.
ServiceSettings demoSettings() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    return settings;
}

// Builds the body of account/register. The four strings share one type, so a mix-up of password,
// challenge and code still compiles and shows up as a 422 at run time.
QJsonObject registration(const QString& email, const QString& password, const QString& challenge,
                         const QString& code, bool terms = true) {
    return {{"identifier", email},       {"password", password},   {"email_code", code},
            {"challenge_id", challenge}, {"termsAccepted", terms}, {"keepSignedIn", false}};
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data feeds the one of
// the same name, which then runs once per row. Tests that talk to the service build their own
// ServiceClient, so accounts, mails and clock start afresh and the order of the slots does not
// matter.
class AccountsTest : public QObject {
    Q_OBJECT

private slots:
    void signIn_data();
    void signIn();
    void tokenAfterSignOutAndSecondSignIn();
    void registrationWithTheMailedCode_data();
    void registrationWithTheMailedCode();
    void codeResendIsThrottled();
    void recoveryAndReset();
    void passwordChange();
    void devicesAndSession();
    void secretsAreKeptAsDigests();
};

void AccountsTest::signIn_data() {
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    // On success the code column is empty, because answer.code() is compared in all rows.
    QTest::newRow("right") << kEmail << kPassword << 200 << "";
    QTest::newRow("address in other case and spaces") << "  DEMO@zolte.LOCAL " << kPassword << 200 << "";
    // Only the case of the last letter is wrong, which shows that passwords, unlike addresses, are
    // compared with their case.
    QTest::newRow("wrong password") << kEmail << "Zolte2026demO" << 401 << "invalid_credentials";
    // Must answer exactly like the wrong password above, so that the answer does not tell whether
    // an address has an account.
    QTest::newRow("unknown address") << "nobody@zolte.local" << kPassword << 401 << "invalid_credentials";
    QTest::newRow("empty") << ""
                           << "" << 401 << "invalid_credentials";
}

void AccountsTest::signIn() {
    QFETCH(QString, identifier);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QString, code);
    ServiceClient client(demoSettings());
    // Compares the whole object, so a key added to the policy fails here until it is listed. The
    // parentheses around QJsonObject are needed, since the preprocessor would otherwise split the
    // braces at their commas into further macro arguments.
    QCOMPARE(client.get("account/policy").data(), (QJsonObject{{"registrationEnabled", true},
                                                               {"verificationRequired", true},
                                                               {"minimumPasswordLength", 8},
                                                               {"recoveryEnabled", true},
                                                               {"googleEnabled", true},
                                                               {"promotionHandoffEnabled", true}}));
    const ServiceAnswer answer =
        client.post("account/login", {{"identifier", identifier}, {"password", password}});
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.code(), code);
    // Refused rows end here, as there is no session to look at.
    if (status != 200)
        return;
    const QJsonObject session = answer.data();
    QCOMPARE(session.value("accessToken").toString().size(), 43);
    QCOMPARE(session.value("displayName").toString(), "Demo");
    QCOMPARE(session.value("accountId").toInteger(), 10001);
    QCOMPARE(session.value("hasLocalPassword"), true);
}

// Plays two places with one client by swapping client.token. signIn() overwrites that field, so
// each token has to be copied before the next sign-in.
void AccountsTest::tokenAfterSignOutAndSecondSignIn() {
    ServiceClient client(demoSettings());
    QCOMPARE(client.get("account/wallet").status, 401);
    QVERIFY(client.signIn(kEmail, kPassword));
    const QString first = client.token;
    QCOMPARE(client.get("account/wallet").status, 200);
    QVERIFY(client.signIn(kEmail, kPassword)); // elsewhere
    const QString second = client.token;
    client.token = first;
    // The older token gets a code of its own, not "unauthorized", so that a client can tell being
    // replaced from being signed out.
    const ServiceAnswer replaced = client.get("account/session");
    QCOMPARE(replaced.status, 401);
    QCOMPARE(replaced.code(), "SESSION_REPLACED");
    // The sign-out has to be sent with the second token; the first has already lost its session.
    client.token = second;
    QCOMPARE(client.post("account/logout").status, 200);
    const ServiceAnswer signedOut = client.get("account/session");
    QCOMPARE(signedOut.status, 401);
    QCOMPARE(signedOut.code(), "unauthorized");
    client.token = QStringLiteral("made-up");
    QCOMPARE(client.get("account/wallet").code(), "unauthorized");
}

void AccountsTest::registrationWithTheMailedCode_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("rightCode");
    QTest::addColumn<bool>("terms");
    QTest::addColumn<qint64>("later");
    QTest::addColumn<QStringList>("failed");
    QTest::newRow("all right") << "Abcdefg1" << true << true << qint64(0) << QStringList();
    QTest::newRow("wrong code") << "Abcdefg1" << false << true << qint64(0) << QStringList{"email_code"};
    // Moves the clock exactly 300000 ms on. The code must be refused at the five-minute mark
    // itself, not just after it.
    QTest::newRow("code expired") << "Abcdefg1" << true << true << qint64(5 * 60 * 1000)
                                  << QStringList{"email_code"};
    // Eight letters satisfy the minimum length, so the missing digit is the one reason left. The
    // next row turns this round: it has a digit but is one character short.
    QTest::newRow("no digit") << "Abcdefgh" << true << true << qint64(0) << QStringList{"password"};
    QTest::newRow("seven characters") << "Abcdef1" << true << true << qint64(0) << QStringList{"password"};
    QTest::newRow("terms not accepted")
        << "Abcdefg1" << true << false << qint64(0) << QStringList{"termsAccepted"};
    // All failing fields have to come back in one answer. The names stand in alphabetical order
    // because the test sorts the keys before it compares them.
    QTest::newRow("several") << "short" << false << false << qint64(0)
                             << QStringList{"email_code", "password", "termsAccepted"};
}

void AccountsTest::registrationWithTheMailedCode() {
    QFETCH(QString, password);
    QFETCH(bool, rightCode);
    QFETCH(bool, terms);
    QFETCH(qint64, later);
    QFETCH(QStringList, failed);
    ServiceClient client(demoSettings());
    // Asks with capitals and spaces. The mail must go to the trimmed, lower-case address, and
    // registering below under that form must still fit the challenge.
    const QJsonObject sent =
        client.post("account/registration-code", {{"identifier", " New@Example.org "}}).data();
    QCOMPARE(sent.value("retry_after").toInt(), 60);
    const QList<Mail> mails = client.service.mails();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails.first().to, "new@example.org");
    QCOMPARE(mails.first().challengeId, sent.value("challenge_id").toString());
    QVERIFY(QRegularExpression("^[0-9]{6}$").match(mails.first().code).hasMatch());
    // Adding one modulo 1000000 gives a number that differs from the mailed one whatever that is:
    // 123456 becomes 123457, and 999999 wraps to 0.
    const QString code =
        rightCode ? mails.first().code : QString::number((mails.first().code.toInt() + 1) % 1000000);
    client.advance(later);
    // The code is padded with a space on both sides, so the row "all right" also proves that
    // pasted blanks do no harm.
    const ServiceAnswer answer =
        client.post("account/register", registration("new@example.org", password, mails.first().challengeId,
                                                     " " + code + " ", terms));
    // An answer without "errors" yields an empty list, which is what the successful row expects.
    QStringList fields = answer.json.value("errors").toObject().keys();
    fields.sort();
    QCOMPARE(fields, failed);
    QCOMPARE(answer.status, failed.isEmpty() ? 200 : 422);
    // A refused registration must leave no account behind, so signing in with the same data has to
    // fail.
    if (!failed.isEmpty()) {
        QCOMPARE(
            client.post("account/login", {{"identifier", "new@example.org"}, {"password", password}}).status,
            401);
        return;
    }
    QCOMPARE(answer.data().value("accountId").toInteger(), 10002);
    // Registering signs in at once: the token comes from its own answer, with no login call
    // between.
    client.token = answer.data().value("accessToken").toString();
    QCOMPARE(client.get("account/wallet").status, 200);
    // The code served once; the address is taken now.
    QCOMPARE(client
                 .post("account/register",
                       registration("new@example.org", password, mails.first().challengeId, code))
                 .json.value("errors")
                 .toObject()
                 .keys(),
             (QStringList{"email_code", "identifier"}));
}

// Follows one address along the clock: sent at 0 s, refused at 59 s with 60 - 59 = 1 s left to
// wait, sent again at 60 s.
void AccountsTest::codeResendIsThrottled() {
    ServiceClient client(demoSettings());
    QCOMPARE(client.post("account/registration-code", {{"identifier", "a@example.org"}}).status, 200);
    client.advance(59000);
    const ServiceAnswer early = client.post("account/registration-code", {{"identifier", "a@example.org"}});
    QCOMPARE(early.status, 429);
    QCOMPARE(early.json.value("retry_after").toInt(), 1);
    // The wait is counted per address, so another one is served while the first is still held
    // back.
    QCOMPARE(client.post("account/registration-code", {{"identifier", "b@example.org"}}).status, 200);
    // Brings the clock to exactly 60000 ms, where the wait counts as over.
    client.advance(1000);
    QCOMPARE(client.post("account/registration-code", {{"identifier", "a@example.org"}}).status, 200);
    QCOMPARE(client.post("account/registration-code", {{"identifier", "not-an-address"}}).status, 422);
    // Two mails to the first address and one to the second. Neither the throttled request nor the
    // malformed address may add one.
    QCOMPARE(client.service.mails().size(), 3);
}

void AccountsTest::recoveryAndReset() {
    ServiceClient client(demoSettings());
    QVERIFY(client.signIn(kEmail, kPassword));
    const QString oldToken = client.token;
    // Recovery is for someone who cannot sign in, so the requests from here on carry no token.
    client.token.clear();
    // An unknown address is answered alike, but nothing is mailed.
    QCOMPARE(client.post("account/recovery", {{"identifier", "nobody@zolte.local"}}).status, 200);
    QVERIFY(client.service.mails().isEmpty());
    const QJsonObject sent = client.post("account/recovery", {{"identifier", kEmail}}).data();
    // value(0) gives a default Mail if nothing was sent, so the comparisons below fail in an
    // orderly way where first() on an empty list would not.
    const Mail mail = client.service.mails().value(0);
    QCOMPARE(mail.purpose, "recovery");
    QCOMPARE(mail.challengeId, sent.value("challenge_id").toString());
    const QJsonObject reset{{"identifier", kEmail},
                            {"challenge_id", mail.challengeId},
                            {"email_code", mail.code},
                            {"new_password", "Newpass123"}};
    // Differs from the good request in the new password alone. This refusal must not use up the
    // code, because the next call sends the same one and has to succeed.
    QJsonObject weak = reset;
    weak.insert("new_password", "weak");
    QCOMPARE(client.post("account/password/reset", weak).status, 422);
    QCOMPARE(client.post("account/password/reset", reset).status, 200);
    QCOMPARE(client.post("account/password/reset", reset).status, 422); // the code is used up
    QVERIFY(!client.signIn(kEmail, kPassword));
    QVERIFY(client.signIn(kEmail, "Newpass123"));
    client.token = oldToken; // a reset ends every earlier sign-in
    QCOMPARE(client.get("account/session").status, 401);
}

// The two refused attempts come first and must leave password and sign-in as they were, since the
// last attempt still relies on both.
void AccountsTest::passwordChange() {
    ServiceClient client(demoSettings());
    QVERIFY(client.signIn(kEmail, kPassword));
    const ServiceAnswer wrong =
        client.post("account/password", {{"current_password", "nope"}, {"new_password", "Another123"}});
    // 422 and not 401: the sign-in is valid, just a field of the form is wrong.
    QCOMPARE(wrong.status, 422);
    QCOMPARE(wrong.message(), "当前密码不正确");
    QCOMPARE(
        client.post("account/password", {{"current_password", kPassword}, {"new_password", "short"}}).status,
        422);
    QCOMPARE(
        client.post("account/password", {{"current_password", kPassword}, {"new_password", "Another123"}})
            .status,
        200);
    // The change also ends the sign-in it was made with, so the user has to sign in again with the
    // new password.
    QCOMPARE(client.get("account/session").status, 401);
    QVERIFY(client.signIn(kEmail, "Another123"));
}

void AccountsTest::devicesAndSession() {
    ServiceClient client(demoSettings());
    QVERIFY(client.signIn(kEmail, kPassword));
    QCOMPARE(client.get("account/session").data(),
             (QJsonObject{{"accountId", 10001}, {"displayName", "Demo"}}));
    const QJsonArray devices = client.get("account/devices").data().value("items").toArray();
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.first().toObject().value("name").toString(), "Windows 客户端 · 01234567");
    // An exact instant can be expected because the tests run on the service's own clock, which
    // advance() moves, and not on the time of day.
    QCOMPARE(devices.first().toObject().value("expires_at").toString(), "2026-04-01T10:00:00.000Z");
}

// Works on password_hash directly, without a service. matches() gets just the password and the
// record, so the record must carry whatever is needed to repeat the hash, such as the count 1000
// in its second field.
void AccountsTest::secretsAreKeptAsDigests() {
    const QByteArray record = password_hash::make(kPassword, 1000);
    QVERIFY(!record.contains(kPassword.toUtf8()));
    QVERIFY(record.startsWith("pbkdf2-sha256$1000$"));
    QVERIFY(password_hash::matches(kPassword, record));
    QVERIFY(!password_hash::matches(kPassword + "x", record));
    // Two records of one password differ, so they can be checked with matches() alone, never by
    // comparing records.
    QVERIFY(password_hash::make(kPassword, 1000) != record); // salted
    // A damaged record must count as no match: empty, without fields, four characters cut off the
    // end, or a count of zero. The copy is needed because replace() changes the array it is called
    // on and record is const.
    for (const QByteArray& broken : {QByteArray(), QByteArray("plain"), record.left(record.size() - 4),
                                     QByteArray(record).replace("$1000$", "$0$")})
        QVERIFY(!password_hash::matches(kPassword, broken));
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc file has to be
// included after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(AccountsTest)
#include "accounts_test.moc"
