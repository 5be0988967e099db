// A top-up with the shipped ZolteClient as a person makes one: a package paid by WeChat, whose QR code
// in the payment dialog a phone reads from the screen (here zbarimg, from a screenshot) and opens; the
// points come to the account and the client shows them after its next wallet read.

#include "road_client.h"
#include "road_service.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kAccount = QStringLiteral("demo@zolte.local");
const QString kPassword = QStringLiteral("Zolte-demo-2026");
// The stand-in's "standard" package: 2000 paid and 300 gift points.
constexpr qint64 kPackagePaid = 2000;
constexpr qint64 kPackageGift = 300;
constexpr qint64 kGiftBefore = 50;

// What zbarimg reads from a picture: the text of its one QR code (empty when none).
QString readQrCode(const QString& picture) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), picture});
    if (!zbar.waitForFinished(15000) || zbar.exitCode() != 0)
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

class RoadTopUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void weChatOrderPaidFromTheScreen();

private:
    [[nodiscard]] QString codeUrlAnswered() const;
    [[nodiscard]] std::optional<QJsonObject> walletReadSince(qsizetype answers) const;

    RoadService m_service;
    QTemporaryDir m_pictures;
};

void RoadTopUpTest::initTestCase() {
    QVERIFY2(m_service.listen(), "the stand-in needs 127.0.0.1:443 (a private network namespace)");
}

QString RoadTopUpTest::codeUrlAnswered() const {
    for (const RoadService::Answer& answer : m_service.answers())
        if (const QJsonValue url =
                answer.reply.value(QLatin1String("data")).toObject().value(QLatin1String("code_url"));
            url.isString())
            return url.toString();
    return {};
}

std::optional<QJsonObject> RoadTopUpTest::walletReadSince(qsizetype answers) const {
    const QList<RoadService::Answer> all = m_service.answers();
    for (qsizetype i = answers; i < all.size(); ++i)
        if (all[i].route == QLatin1String("account/wallet"))
            return all[i].reply.value(QLatin1String("data")).toObject();
    return std::nullopt;
}

void RoadTopUpTest::weChatOrderPaidFromTheScreen() {
    ServiceSettings settings;
    settings.accounts = {{kAccount, kPassword, QStringLiteral("Demo"), 0, kGiftBefore}};
    m_service.reset(settings);
    RoadClient client(QStringLiteral("topup"));
    QVERIFY2(client.ready(), qPrintable(client.problem()));
    QVERIFY(client.openSignedOut());
    QVERIFY2(client.signIn(kAccount, kPassword), qPrintable(client.describe()));
    if (client.items().waitFor(QStringLiteral("tourSkip"), 5000))
        QVERIFY(client.skipTheTour());

    const auto shown = [&](const QString& name) {
        return [&client, name] { return client.items().item(name).has_value(); };
    };
    QVERIFY(client.click(QStringLiteral("nav_billing"), shown(QStringLiteral("packageChoice_standard"))));
    QVERIFY(client.choose(QStringLiteral("packageChoice_standard")));
    QVERIFY(client.choose(QStringLiteral("wechatChannel")));
    QVERIFY(client.choose(QStringLiteral("purchaseAgreementConsent")));
    QVERIFY2(client.click(QStringLiteral("purchaseContinueButton"), shown(QStringLiteral("paymentQrImage"))),
             qPrintable(client.describe()));
    const std::optional<QRect> code =
        client.items().waitFor(QStringLiteral("paymentQrImage"), RoadClient::kWaitMs);
    QVERIFY2(code, qPrintable(client.describe()));
    client.screenshot(QStringLiteral("wechat-payment"));

    // The code as the screen shows it, with a quiet zone around it.
    const QString screen = m_pictures.filePath(QStringLiteral("screen.png"));
    const QString cropped = m_pictures.filePath(QStringLiteral("code.png"));
    QVERIFY(client.x().screenshot(screen));
    QVERIFY(QImage(screen).copy(code->adjusted(-16, -16, 16, 16)).save(cropped));
    const QString read = readQrCode(cropped);
    QVERIFY2(!read.isEmpty(), "zbarimg finds the QR code of the payment dialog");
    QCOMPARE(read, codeUrlAnswered());

    const qsizetype answersBefore = m_service.answers().size();
    QVERIFY(RoadService::fetch(read)); // the phone opens the address and pays
    const std::optional<Balance> balance = m_service.service().balance(kAccount);
    QVERIFY(balance);
    QCOMPARE(balance->paid, kPackagePaid);
    QCOMPARE(balance->gift, kGiftBefore + kPackageGift);
    QVERIFY2(client.click(QStringLiteral("paymentQueryButton"),
                          [&] { return walletReadSince(answersBefore).has_value(); }),
             qPrintable(m_service.routes().join(QStringLiteral(", "))));
    const QJsonObject wallet = *walletReadSince(answersBefore);
    QCOMPARE(wallet.value(QLatin1String("paid")).toInteger(), kPackagePaid);
    QCOMPARE(wallet.value(QLatin1String("gift")).toInteger(), kGiftBefore + kPackageGift);
    QVERIFY(client.items().waitForText(QStringLiteral("paymentQueryButton"), QStringLiteral("完成"),
                                       RoadClient::kWaitMs));
    client.screenshot(QStringLiteral("paid"));
    QVERIFY(client.click(QStringLiteral("paymentQueryButton"),
                         [&] { return !client.items().item(QStringLiteral("paymentContent")); }));
    QCOMPARE(client.closeWindow(), 0);
}

QTEST_GUILESS_MAIN(RoadTopUpTest)
#include "road_topup_test.moc"
