// The controller's pure rules, as tables: what QML asks for (money, password rule, rotation labels,
// request keys), the action names and argument reading of the dispatcher, and the rules of the state
// store (equality, display values, start eligibility).

#include "controller/action_args.h"
#include "controller/action_names.h"
#include "controller/interface_rules.h"
#include "controller/state_rules.h"
#include "support/test_environment.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Appends whole strings, so a piece may hold more than one UTF-16 unit: repeated(kEmoji, 5) gives
// 5 code points in 10 units. A count of 0 or less gives an empty text.
QString repeated(const QString& piece, int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// One emoji: one code point, two UTF-16 units.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name without that ending, which then runs once per row, so a
// renamed test needs its table renamed with it.
class ControllerRulesTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls this static hook before it creates the application object, so it comes
    // before anything that object or a test does.
    static void initMain() { isolateUserFolders(); }

private slots:
    // The expected texts for labels, notices and messages are English. If the catalogue can't be
    // installed, the failure here makes Qt Test leave out the test functions instead of reporting
    // every text as a mismatch.
    void initTestCase() { QVERIFY(installEnglishCatalogue()); }

    void money_data();
    void money();
    void moneyIgnoresTheLocale();
    void passwordAllowed_data();
    void passwordAllowed();
    void rotationLabels_data();
    void rotationLabels();
    void requestKeysAreFreshUuids();
    void actionChainIsTheWholeNameList();
    void actionArgumentsReadAsTheirType_data();
    void actionArgumentsReadAsTheirType();
    void sameValue_data();
    void sameValue();
    void viewValue_data();
    void viewValue();
    void startEligibility_data();
    void startEligibility();
    void initialStateHoldsEveryDefaultKey();
};

// Amounts are hundredths held in a double. The rule writes two decimals with a leading zero, so 5
// becomes 0.05, and puts the sign in front of the whole figure, so -150 becomes -1.50.
void ControllerRulesTest::money_data() {
    QTest::addColumn<double>("minor");
    QTest::addColumn<QString>("text");
    QTest::newRow("12345") << 12345.0 << "123.45";
    QTest::newRow("5") << 5.0 << "0.05";
    QTest::newRow("-150") << -150.0 << "-1.50";
    QTest::newRow("100000 (no grouping)") << 100000.0 << "1000.00";
    QTest::newRow("0") << 0.0 << "0.00";
    QTest::newRow("99") << 99.0 << "0.99";
    QTest::newRow("123456789") << 123456789.0 << "1234567.89";
}

void ControllerRulesTest::money() {
    QFETCH(double, minor);
    QFETCH(QString, text);
    QCOMPARE(rules::money(minor), text);
}

// The German locale would write this amount as 1.234.567,89. The rule has to keep the point as
// decimal sign and add no grouping whatever the default locale is.
void ControllerRulesTest::moneyIgnoresTheLocale() {
    // A default-constructed QLocale is a copy of the current default, which makes it the value to
    // put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = rules::money(123456789);
    // Restored before the comparison, because a failing QCOMPARE returns from the function at once
    // and would leave the German default to the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(text, QStringLiteral("1234567.89"));
}

// The required length is the larger of 8 and the policy's minimumPasswordLength: 6 leaves it at 8,
// 12 raises it to 12. Beside the length, a password needs a digit, an upper-case and a lower-case
// letter, and each of the three rows that lack one of these has 8 characters, so length can't be
// what refuses it.
void ControllerRulesTest::passwordAllowed_data() {
    QTest::addColumn<QVariantMap>("policy");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("allowed");
    const QVariantMap none;
    const QVariantMap six{{"minimumPasswordLength", 6}};
    const QVariantMap twelve{{"minimumPasswordLength", 12}};
    // A minimum that can't be read as a number has to fall back to 8, neither refusing every
    // password nor dropping the length rule.
    const QVariantMap text{{"minimumPasswordLength", "x"}};
    QTest::newRow("no policy, 8") << none << "Abcdefg1" << true;
    QTest::newRow("no policy, 7") << none << "Abcdef1" << false;
    QTest::newRow("policy 6 still needs 8: 7") << six << "Abcdef1" << false;
    QTest::newRow("policy 6 still needs 8: 8") << six << "Abcdefg1" << true;
    QTest::newRow("policy 12: 11") << twelve << "Abcdefghij1" << false;
    QTest::newRow("policy 12: 12") << twelve << "Abcdefghijk1" << true;
    QTest::newRow("policy not a number: 8") << text << "Abcdefg1" << true;
    QTest::newRow("no digit") << none << "Abcdefgh" << false;
    QTest::newRow("no upper-case letter") << none << "abcdefg1" << false;
    QTest::newRow("no lower-case letter") << none << "ABCDEFG1" << false;
    QTest::newRow("128 code points") << none << ("Ab1" + repeated("x", 125)) << true;
    // 3 + 126 = 129 code points. This row and the one before it lie on both sides of 128, so a
    // maximum brought in at that length would show up here.
    QTest::newRow("129 code points: no upper bound") << none << ("Ab1" + repeated("x", 126)) << true;
    // Code points, not UTF-16 units: an emoji counts once.
    QTest::newRow("8 code points in 13 units") << none << ("Ab1" + repeated(kEmoji, 5)) << true;
    // 3 + 4 = 7 code points, but 3 + 4 x 2 = 11 units. This is the row that tells the two ways of
    // counting apart: a rule using QString::size() would see 11 and accept the password.
    QTest::newRow("7 code points in 11 units") << none << ("Ab1" + repeated(kEmoji, 4)) << false;
    QTest::newRow("128 code points in 253 units") << none << ("Ab1" + repeated(kEmoji, 125)) << true;
    QTest::newRow("129 code points in 255 units") << none << ("Ab1" + repeated(kEmoji, 126)) << true;
    // Unicode classes, not ASCII ranges.
    QTest::newRow("Greek letters, full-width digit") << none << QString::fromUtf8("Ωωωωωωω１") << true;
    // The last character is a single code point, the small Roman numeral twelve. Unicode files it
    // under letter numbers, not decimal digits, so QChar::isDigit would refuse this password where
    // QChar::isNumber accepts it.
    QTest::newRow("Roman numeral counts as a number") << none << QString::fromUtf8("Abcdefgⅻ") << true;
}

void ControllerRulesTest::passwordAllowed() {
    QFETCH(QVariantMap, policy);
    QFETCH(QString, password);
    QFETCH(bool, allowed);
    QCOMPARE(rules::passwordAllowed(password, policy), allowed);
}

// The expected list has one label for each quarter turn, in the order of base. Turning by 90
// degrees swaps the sides, so entries 1 and 3 carry the opposite orientation to entries 0 and 2.
void ControllerRulesTest::rotationLabels_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("labels");
    const QStringList base{"Original", "Turned right", "Upside down", "Turned left"};
    // Puts the output format in front of each turn's name, for example "Portrait 9:16 · Turned
    // right". outputs must have four entries, since it is indexed from 0 to 3 without a check.
    const auto labelled = [&base](const QStringList& outputs) {
        QStringList labels;
        for (int k = 0; k < 4; ++k)
            labels.append(outputs[k] + QStringLiteral(" · ") + base[k]);
        return labels;
    };
    const QStringList wide{"Landscape 16:9", "Portrait 9:16", "Landscape 16:9", "Portrait 9:16"};
    const QStringList tall{"Portrait 9:16", "Landscape 16:9", "Portrait 9:16", "Landscape 16:9"};
    const QStringList fourThree{"Landscape 4:3", "Portrait 3:4", "Landscape 4:3", "Portrait 3:4"};
    // A width or height of zero or less means that no format can be named, so the labels are the
    // bare names of the turns. The next two rows cover a zero height and a negative width.
    QTest::newRow("0x720: size unknown") << 0 << 720 << base;
    QTest::newRow("1280x0: size unknown") << 1280 << 0 << base;
    QTest::newRow("-640x480") << -640 << 480 << base;
    QTest::newRow("1280x720") << 1280 << 720 << labelled(wide);
    QTest::newRow("1920x1080") << 1920 << 1080 << labelled(wide);
    // The orientation follows the longer side: an upright source starts as portrait and becomes
    // landscape when turned right.
    QTest::newRow("720x1280") << 720 << 1280 << labelled(tall);
    QTest::newRow("640x480") << 640 << 480 << labelled(fourThree);
    QTest::newRow("1024x768") << 1024 << 768 << labelled(fourThree);
    // Within 8 % of 4:3: 100 x |3l - 4s| <= 8s.
    QTest::newRow("136x100: at the 8 % edge") << 136 << 100 << labelled(fourThree);
    // With l = 137 and s = 100, 3l - 4s = 411 - 400 = 11, and 100 x 11 = 1100 is more than 8s =
    // 800. One pixel less gives 408 - 400 = 8 and 800 <= 800, which still counts as 4:3. What
    // isn't 4:3 is labelled 16:9, so there is no third format.
    QTest::newRow("137x100: past it") << 137 << 100 << labelled(wide);
    // For a square, 100 x |3 x 720 - 4 x 720| = 72000 is far above 8 x 720 = 5760, so it isn't
    // 4:3. Swapping equal sides changes nothing, hence the same format four times.
    QTest::newRow("720x720: a square is landscape 16:9 in every rotation")
        << 720 << 720 << labelled(QStringList(4, QStringLiteral("Landscape 16:9")));
}

void ControllerRulesTest::rotationLabels() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, labels);
    QCOMPARE(rules::rotationLabels(width, height), labels);
}

void ControllerRulesTest::requestKeysAreFreshUuids() {
    // The anchors demand the bare lower-case form. The braces that QUuid::toString() adds by
    // default would fail here, and so would upper-case hex digits.
    const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString key = rules::newRequestKey();
        // The key itself is the failure message, so a malformed one can be read from the test log.
        QVERIFY2(form.match(key).hasMatch(), qPrintable(key));
        seen.insert(key);
    }
    // A set keeps one copy of equal keys, so a single repetition among the 1000 would leave 999.
    QCOMPARE(seen.size(), 1000);
}

// Adding or removing an action means changing the count here as well, in both places: once for the
// list and once for its distinct names.
void ControllerRulesTest::actionChainIsTheWholeNameList() {
    const QStringList& chain = actions::chain();
    QCOMPARE(chain.size(), 65);
    QCOMPARE(chain.first(), QStringLiteral("apiRoute"));
    // The set has as many entries as the list only if no name occurs twice.
    QCOMPARE(QSet<QString>(chain.cbegin(), chain.cend()).size(), 65);
    const QStringList dropped{"login",      "register", "recover", "resetPassword", "sendRegistrationCode",
                              "googleLogin"};
    // QStringList equality includes the order, so the names have to come back in exactly this
    // sequence.
    QCOMPARE(actions::droppedWhileRouteChecking(), dropped);
    // Each dropped name must also be a known action; a misspelt one would otherwise match nothing
    // the dispatcher is ever asked for.
    for (const QString& name : dropped)
        QVERIFY(actions::isKnown(name));
    QVERIFY(actions::isKnown(QStringLiteral("diagnostics")));
    // Names are matched with their case, and a null name counts as unknown instead of matching
    // something by accident.
    QVERIFY(!actions::isKnown(QStringLiteral("Diagnostics")));
    QVERIFY(!actions::isKnown(QStringLiteral("experience"))); // a flow, not an action
    QVERIFY(!actions::isKnown(QString()));
}

// Each row gives one stored value and what it reads as through text(), integer() and boolean(). A
// value that doesn't fit the type asked for yields that type's empty value, so "x" read as an
// integer is 0.
void ControllerRulesTest::actionArgumentsReadAsTheirType_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");
    QTest::newRow("missing") << QVariant() << "" << 0 << false;
    QTest::newRow("\"x\" as index") << QVariant("x") << "x" << 0 << true;
    QTest::newRow("\"3\"") << QVariant("3") << "3" << 3 << true;
    QTest::newRow("42") << QVariant(42) << "42" << 42 << true;
    QTest::newRow("0") << QVariant(0) << "0" << 0 << false;
    QTest::newRow("true") << QVariant(true) << "true" << 1 << true;
    // Text reads as a boolean the way QVariant::toBool does it: "false" is false, while "x" and
    // "3" are true because they are neither empty, "0" nor "false".
    QTest::newRow("\"false\"") << QVariant("false") << "false" << 0 << false;
    // A map has no text, number or truth value, so all three come out empty although has() still
    // reports the key.
    QTest::newRow("a map") << QVariant(QVariantMap{{"a", 1}}) << "" << 0 << false;
}

void ControllerRulesTest::actionArgumentsReadAsTheirType() {
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    QVariantMap map;
    // The invalid QVariant of the "missing" row stands for an absent key. Inserting it would
    // create the key, and has() would no longer be tested for absence.
    if (value.isValid())
        map.insert(QStringLiteral("key"), value);
    const ActionArgs args(map);
    QCOMPARE(args.has(QStringLiteral("key")), value.isValid());
    QCOMPARE(args.text(QStringLiteral("key")), text);
    QCOMPARE(args.integer(QStringLiteral("key")), integer);
    QCOMPARE(args.boolean(QStringLiteral("key")), boolean);
    // "other" is never inserted, so these two lines check that an absent map or list reads as an
    // empty one.
    QCOMPARE(args.map(QStringLiteral("other")), QVariantMap());
    QCOMPARE(args.list(QStringLiteral("other")), QVariantList());
}

// Numbers are equal by value across numeric types, but a number, a boolean, a text and an empty
// value are never equal to one another. Containers are compared by content, and an empty list
// still differs from an empty map.
void ControllerRulesTest::sameValue_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("same");
    QTest::newRow("empty value vs empty text") << QVariant() << QVariant(QString()) << false;
    QTest::newRow("empty value vs empty value") << QVariant() << QVariant() << true;
    QTest::newRow("1 vs 1.0") << QVariant(1) << QVariant(1.0) << true;
    // An int set in code and the 64-bit integer used for JSON must count as equal, or the same
    // figure arriving again would look like a change.
    QTest::newRow("int vs JSON integer") << QVariant(37) << QVariant(qlonglong(37)) << true;
    QTest::newRow("1 vs 1.5") << QVariant(1) << QVariant(1.5) << false;
    // C++ itself calls 0 and false equal, so the boolean has to be told apart by its type before
    // the values are compared.
    QTest::newRow("0 vs false") << QVariant(0) << QVariant(false) << false;
    QTest::newRow("1 vs \"1\"") << QVariant(1) << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("true vs \"true\"") << QVariant(true) << QVariant(QStringLiteral("true")) << false;
    QTest::newRow("equal texts") << QVariant(QStringLiteral("idle")) << QVariant(QStringLiteral("idle"))
                                 << true;
    QTest::newRow("equal maps") << QVariant(QVariantMap{{"a", 1}}) << QVariant(QVariantMap{{"a", 1}}) << true;
    QTest::newRow("maps differing in one value")
        << QVariant(QVariantMap{{"a", 1}}) << QVariant(QVariantMap{{"a", 2}}) << false;
    QTest::newRow("equal lists") << QVariant(QVariantList{1, "x"}) << QVariant(QVariantList{1, "x"}) << true;
    QTest::newRow("empty list vs empty map") << QVariant(QVariantList()) << QVariant(QVariantMap()) << false;
}

void ControllerRulesTest::sameValue() {
    QFETCH(QVariant, stored);
    QFETCH(QVariant, value);
    QFETCH(bool, same);
    QCOMPARE(state_rules::sameValue(stored, value), same);
    // Checked in both directions, because a rule that looks only at the type of its first argument
    // could pass one way and fail the other.
    QCOMPARE(state_rules::sameValue(value, stored), same);
}

// Three cases are covered: "media" is cut down to its geometry entries, message keys such as
// "status" and "toast" are translated, and any other key passes through as it is.
void ControllerRulesTest::viewValue_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("shown");
    const QVariantMap snapshot{{"sourceWidth", 1280}, {"sourceHeight", 720},  {"captureFps", 30},
                               {"outputWidth", 1280}, {"outputHeight", 720},  {"remoteWidth", 1280},
                               {"remoteHeight", 720}, {"captureSamples", 12}, {"captureFormat", "NV12"}};
    // The expected map is the snapshot without its two capture details: 9 entries less 2 leaves 7,
    // the number of geometry keys the last test counts.
    QVariantMap geometry = snapshot;
    geometry.remove("captureSamples");
    geometry.remove("captureFormat");
    QTest::newRow("media: geometry only") << "media" << QVariant(snapshot) << QVariant(geometry);
    QTest::newRow("media: what is missing stays missing")
        << "media" << QVariant(QVariantMap{{"sourceWidth", 640}, {"active", true}})
        << QVariant(QVariantMap{{"sourceWidth", 640}});
    QTest::newRow("status: translated") << "status" << QVariant("已复制") << QVariant("Copied");
    QTest::newRow("toast: translated") << "toast" << QVariant("已复制") << QVariant("Copied");
    // The catalogue can't hold an entry for each amount, so the number is taken out of the text
    // and set into the English sentence.
    QTest::newRow("status: insufficient points, 120 kept")
        << "status" << QVariant("当前可用积分不足 120，请先充值后开始 AI")
        << QVariant("At least 120 available credits are required. Top up before starting AI.");
    // Only a whole number fits the pattern. With 12.5 the entire text stays as it came, rather
    // than being translated around half a number.
    QTest::newRow("status: insufficient points with a decimal, as a whole")
        << "status" << QVariant("当前可用积分不足 12.5，请先充值后开始 AI")
        << QVariant("当前可用积分不足 12.5，请先充值后开始 AI");
    // In a regular expression a plain $ also matches just before a final line feed, so the pattern
    // must be tied to the true end of the text for this row to stay untranslated.
    QTest::newRow("status: insufficient points and a line feed")
        << "status" << QVariant("当前可用积分不足 120，请先充值后开始 AI\n")
        << QVariant("当前可用积分不足 120，请先充值后开始 AI\n");
    QTest::newRow("status: insufficient points with more words")
        << "status" << QVariant("当前可用积分不足 120，请先充值后开始 AI 吧")
        << QVariant("当前可用积分不足 120，请先充值后开始 AI 吧");
    QTest::newRow("status: a server text without entry")
        << "status" << QVariant("服务器维护中") << QVariant("服务器维护中");
    QTest::newRow("status: English stays English") << "status" << QVariant("Copied") << QVariant("Copied");
    QTest::newRow("status: empty") << "status" << QVariant(QString()) << QVariant(QString());
    // A message key may hold something other than text. The number must come back as a number, not
    // as "42".
    QTest::newRow("message key holding a number") << "authError" << QVariant(42) << QVariant(42);
    QTest::newRow("other key: not translated") << "name" << QVariant("已复制") << QVariant("已复制");
}

void ControllerRulesTest::viewValue() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, shown);
    const QVariant display = state_rules::viewValue(key, value);
    // QVariant equality converts between numeric types, so an int 42 and a double 42.0 would pass
    // the next line. Comparing the types first closes that gap.
    QCOMPARE(display.metaType(), shown.metaType());
    QCOMPARE(display, shown);
}

// The wallet rows start from a signed-in, idle account with 100 paid and 20 gift points, 120 in
// all. allowed says whether a start may go ahead; a notice can come with either answer, as the
// rows with a low balance show.
void ControllerRulesTest::startEligibility_data() {
    QTest::addColumn<QVariantMap>("wallet");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("severity");
    const QVariantMap ready{
        {"loggedIn", true}, {"walletReady", true}, {"liveState", "idle"}, {"paid", 100}, {"gift", 20}};
    // Works on a copy, so each row changes only what it names and ready stays the same for the
    // next one.
    const auto with = [&ready](const QVariantMap& changes) {
        QVariantMap state = ready;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            state.insert(it.key(), it.value());
        return state;
    };
    QTest::newRow("signed out") << QVariantMap{{"walletReady", true}, {"liveState", "idle"}} << false << ""
                                << "";
    QTest::newRow("ready, enough") << ready << true << ""
                                   << "";
    QTest::newRow("stale") << with({{"walletStale", true}}) << false
                           << "Balance temporarily unavailable. Refresh later."
                           << "warning";
    QTest::newRow("not ready") << with({{"walletReady", false}}) << false << "Checking balance…"
                               << "";
    QTest::newRow("confirming") << with({{"walletConfirming", true}}) << false << "Checking balance…"
                                << "";
    QTest::newRow("below the minimum") << with({{"minimumStartPoints", 200}}) << false
                                       << "At least 200 available credits are required. Please top up."
                                       << "danger";
    // 100 + 20 = 120 is one short of 121, and the 1000 held points would cover it many times over
    // if they were added.
    QTest::newRow("held never counts") << with({{"minimumStartPoints", 121}, {"held", 1000}}) << false
                                       << "At least 121 available credits are required. Please top up."
                                       << "danger";
    QTest::newRow("negative figures count as 0")
        << with({{"paid", -50}, {"gift", 20}, {"minimumStartPoints", 21}}) << false
        << "At least 21 available credits are required. Please top up."
        << "danger";
    // With a minimum of 0 even an empty wallet may start, but the user still gets the warning
    // about a low balance.
    QTest::newRow("minimum 0 is no minimum") << with({{"paid", 0}, {"gift", 0}, {"minimumStartPoints", 0}})
                                             << true << "Your balance is low. Consider topping up first."
                                             << "warning";
    QTest::newRow("short budget") << with({{"startBudgetSeconds", 29}}) << true
                                  << "About 29 seconds are available. Consider topping up first."
                                  << "warning";
    // A known budget decides the warning in place of the balance: 30 seconds is enough, so a
    // single point raises none, whereas 29 seconds warns in the row above despite 120 points.
    QTest::newRow("budget of 30") << with({{"startBudgetSeconds", 30}, {"paid", 1}, {"gift", 0}}) << true
                                  << ""
                                  << "";
    // Without a budget the balance is judged instead, and 20 + 9 = 29 points is low enough to
    // warn.
    QTest::newRow("no budget, little balance")
        << with({{"paid", 20}, {"gift", 9}}) << true << "Your balance is low. Consider topping up first."
        << "warning";
    // The live state comes before the wallet: while running, a stale balance that would warn an
    // idle user stays silent, and a second start is refused.
    QTest::newRow("running: no notice")
        << with({{"liveState", "running"}, {"walletStale", true}}) << false << ""
        << "";
}

void ControllerRulesTest::startEligibility() {
    QFETCH(QVariantMap, wallet);
    QFETCH(bool, allowed);
    QFETCH(QString, notice);
    QFETCH(QString, severity);
    const state_rules::StartEligibility eligibility = state_rules::startEligibility(wallet);
    QCOMPARE(eligibility.allowed, allowed);
    QCOMPARE(eligibility.notice, notice);
    QCOMPARE(eligibility.severity, severity);
}

void ControllerRulesTest::initialStateHoldsEveryDefaultKey() {
    const QVariantMap state = state_rules::initialState(QStringLiteral("x"));
    // All 121 but "apiRoute", "apiRouteChecking" and "references", which construction adds afterwards.
    QCOMPARE(state.size(), 118);
    // The message keys skipped by the condition are not required at this point. Any other one must
    // exist from the start, and the message names the key that is missing.
    for (const QString& key : state_rules::messageKeys())
        if (key != QLatin1String("googleError") && !key.startsWith(QLatin1String("recovery")) &&
            !key.startsWith(QLatin1String("registrationCode")))
            QVERIFY2(state.contains(key), qPrintable(key));
    QCOMPARE(state_rules::messageKeys().size(), 20);
    QCOMPARE(state_rules::mediaGeometryKeys().size(), 7);
}

// The class is defined in a .cpp, so its moc output has to be included below it, or the
// meta-object code is missing at link time.
QTEST_MAIN(ControllerRulesTest)
#include "controller_rules_test.moc"
