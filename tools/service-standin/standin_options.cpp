/*
 * Turns the command line into a StandinOptions value. addOptions declares the options with their
 * defaults, the parser reads the arguments, and readStandinOptions copies and checks the values,
 * with readAccount and readRtcForm for the two that have a form of their own. A value refused by
 * these checks does not stop the reading: it only sets error, so a caller has to look at that
 * field before using the rest.
 */
#include "standin_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// "email:password[:paid[:gift]]"; the password may not hold a colon.
bool readAccount(const QString& text, SeedAccount& account) {
    // "user:pw:500" gives 500 paid and 0 gift points. A colon in the password shifts the fields,
    // so "user:a:b" is refused because b is read as the paid points.
    const QStringList parts = text.split(QLatin1Char(':'));
    // These start true so that points left out count as valid; a field that is present but empty,
    // as in "user:pw:", fails the conversion.
    bool paidOk = true;
    bool giftOk = true;
    account.email = parts.value(0);
    account.password = parts.value(1);
    account.paidPoints = parts.size() > 2 ? parts[2].toLongLong(&paidOk) : 0;
    account.giftPoints = parts.size() > 3 ? parts[3].toLongLong(&giftOk) : 0;
    return parts.size() >= 2 && parts.size() <= 4 && !account.email.isEmpty() &&
           !account.password.isEmpty() && paidOk && giftOk;
}

// Matches the exact lower-case word and leaves form as it was when the text is none of the three.
bool readRtcForm(const QString& text, ServiceSettings::RtcForm& form) {
    if (text == QLatin1String("direct"))
        form = ServiceSettings::RtcForm::Direct;
    else if (text == QLatin1String("packed"))
        form = ServiceSettings::RtcForm::Packed;
    else if (text == QLatin1String("alternate"))
        form = ServiceSettings::RtcForm::Alternate;
    else
        return false;
    return true;
}

void addOptions(QCommandLineParser& parser, const QString& keys) {
    parser.setApplicationDescription(QStringLiteral("Local HTTPS stand-in of the Zolte service"));
    parser.addHelpOption();
    // An entry with a value name takes a value, while one without, such as scripted-only, is a
    // plain switch. The defaults are text and go through the same conversions as typed values.
    parser.addOptions({
        {QStringLiteral("script"),
         QStringLiteral("JSON file of scripted replies (they override the service)."),
         QStringLiteral("file")},
        {QStringLiteral("scripted-only"), QStringLiteral("Answer from the script alone (404 for the rest).")},
        {QStringLiteral("address"), QStringLiteral("Address to listen on (repeatable)."),
         QStringLiteral("ip")},
        {QStringLiteral("port"), QStringLiteral("Port."), QStringLiteral("port"), QStringLiteral("443")},
        {QStringLiteral("certificate"), QStringLiteral("PEM certificate chain."), QStringLiteral("file"),
         keys + QStringLiteral("/service.pem")},
        {QStringLiteral("key"), QStringLiteral("PEM private key."), QStringLiteral("file"),
         keys + QStringLiteral("/service.key")},
        {QStringLiteral("account"), QStringLiteral("An account: email:password[:paid[:gift]] (repeatable)."),
         QStringLiteral("account")},
        {QStringLiteral("rate"), QStringLiteral("Points a minute of AI time."), QStringLiteral("points"),
         QStringLiteral("60")},
        {QStringLiteral("rtc"), QStringLiteral("Form of the RTC credentials: direct, packed or alternate."),
         QStringLiteral("form"), QStringLiteral("alternate")},
        {QStringLiteral("auto-pay-ms"),
         QStringLiteral("A checkout is paid by itself this long after it started."), QStringLiteral("ms"),
         QStringLiteral("-1")},
        {QStringLiteral("promotion-source"),
         QStringLiteral("A promotion link proof that matches (repeatable)."), QStringLiteral("hex")},
        {QStringLiteral("google-email"), QStringLiteral("The account a Google sign-in grants."),
         QStringLiteral("email"), QStringLiteral("google.user@example.com")},
        {QStringLiteral("offer-version"), QStringLiteral("Version the update channel offers."),
         QStringLiteral("version")},
        {QStringLiteral("update-key"), QStringLiteral("PEM key that signs the update manifest."),
         QStringLiteral("file"), keys + QStringLiteral("/update-private.pem")},
    });
}

} // namespace

StandinOptions readStandinOptions(const QCoreApplication& application, const QString& keys) {
    QCommandLineParser parser;
    addOptions(parser, keys);
    // Ends the process itself on an unknown option or a missing value, so the code below sees only
    // options declared above.
    parser.process(application);
    StandinOptions options;
    options.script = parser.value(QStringLiteral("script"));
    options.service = !parser.isSet(QStringLiteral("scripted-only"));
    for (const QString& address : parser.values(QStringLiteral("address")))
        options.addresses.append(QHostAddress(address));
    // The two loopback addresses apply only when no --address was given; a single one replaces
    // both.
    if (options.addresses.isEmpty())
        options.addresses = {QHostAddress(QStringLiteral("127.0.0.1")),
                             QHostAddress(QStringLiteral("127.0.0.2"))};
    options.port = quint16(parser.value(QStringLiteral("port")).toUInt());
    options.certificate = parser.value(QStringLiteral("certificate"));
    options.key = parser.value(QStringLiteral("key"));
    ServiceSettings& settings = options.settings;
    for (const QString& text : parser.values(QStringLiteral("account"))) {
        SeedAccount account;
        // The account is appended even when refused, and a later failed check replaces this
        // message, so error holds the last problem found.
        if (!readAccount(text, account))
            options.error = QStringLiteral("--account takes email:password[:paid[:gift]]");
        settings.accounts.append(account);
    }
    bool numeric = false;
    settings.pointsPerMinute = parser.value(QStringLiteral("rate")).toInt(&numeric);
    // The auto-pay-ms conversion below overwrites numeric, so the flag has to be tested before
    // that.
    if (!numeric || settings.pointsPerMinute < 1)
        options.error = QStringLiteral("--rate takes a whole number of points above 0");
    if (!readRtcForm(parser.value(QStringLiteral("rtc")), settings.rtcForm))
        options.error = QStringLiteral("--rtc takes direct, packed or alternate");
    // Negative values pass, the default of -1 among them.
    settings.autoPayMs = parser.value(QStringLiteral("auto-pay-ms")).toLongLong(&numeric);
    if (!numeric)
        options.error = QStringLiteral("--auto-pay-ms takes milliseconds");
    // The remaining values are taken as typed; offer-version has no default and stays empty unless
    // it was given.
    settings.promotionSources = parser.values(QStringLiteral("promotion-source"));
    settings.googleEmail = parser.value(QStringLiteral("google-email"));
    settings.offeredVersion = parser.value(QStringLiteral("offer-version"));
    settings.updateKeyPath = parser.value(QStringLiteral("update-key"));
    return options;
}
