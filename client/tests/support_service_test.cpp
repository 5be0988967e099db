// The support pages wired to the real controller and the local service stand-in: a feedback ticket whose
// first submission fails is sent again with the same request key, and the contact buttons of the
// support flyout copy and open through the controller.

#include "support/controller_rig.h"
#include "support/local_service.h"
#include "support/qml_scene.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTest>
#include <QUuid>

namespace {

// The panel carries an objectName because the test looks it up and reads its `screen` and
// `ticketId` properties. The window has to be visible, since the test waits for it to be exposed
// before it clicks.
const QByteArray kFeedbackScene = R"(
import QtQuick
import Zolte
Window {
    width: 640
    height: 620
    visible: true
    FeedbackPanel {
        objectName: "feedbackPanel"
        anchors.fill: parent
        anchors.margins: 10
    }
}
)";

// No objectName is set here although the test finds "supportFlyout", so that name has to come from
// SupportFlyout itself.
const QByteArray kFlyoutScene = R"(
import QtQuick
import Zolte
Window {
    id: hostWindow
    width: 900
    height: 600
    visible: true
    SupportFlyout {
        host: hostWindow
    }
}
)";

// The order of the channels matters: the buttons are found by index, so channelCopy0 and
// channelOpen0 belong to the https channel and channelOpen1 to the mailto one.
const QByteArray kExperience =
    R"({"success":true,"data":{"forms_enabled":true,"contacts":[{"id":"customer","title":"Live support",)"
    R"("channels":[{"label":"WeChat","value":"zolte-help-42","url":"https://example.com/wx"},)"
    R"({"label":"Mail","value":"help@example.com","url":"mailto:help@example.com"}]}]}})";

// A body that is not a JSON object comes back as an empty object. Two broken bodies would
// therefore compare equal, which is why the ticket test also checks single fields.
QJsonObject bodyOf(const RecordedRequest& request) {
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class SupportServiceTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls initMain before it creates the application object, so this is the place for
    // settings that must be in force by then.
    static void initMain() {
        ControllerRig::prepareApplication();
        QmlScene::prepareApplication();
    }

private slots:
    void initTestCase() { QmlScene::registerTypes(); }

    void ticketRetriedAfterAFailureKeepsItsKey() {
        ControllerRig rig;
        QVERIFY(rig.listening());
        const QByteArray route = ControllerRig::apiPath(QStringLiteral("account/feedback"));
        // The queued 503 is used up by the first submission; the standing reply below then answers
        // the second one with ticket T-503.
        rig.service().queueReply("POST", route, jsonReply(503, R"({"success":false,"message":"busy"})"));
        rig.service().setReply("POST", route, jsonReply(200, R"({"success":true,"data":{"id":"T-503"}})"));
        QVERIFY(rig.makeReady());
        rig.access().signIn();
        // Set directly because this test sets up no client-experience reply that could switch the
        // forms on.
        rig.access().setState(QStringLiteral("formsEnabled"), true);

        QmlScene scene(rig.controller(), kFeedbackScene);
        QVERIFY(scene.window());
        QVERIFY(QTest::qWaitForWindowExposed(scene.window()));
        QObject* panel = scene.find(QStringLiteral("feedbackPanel"));
        QVERIFY(panel);
        // The spaces around the title and the line feed after the body are deliberate: both must
        // reach the service untrimmed, as the checks at the end show.
        scene.find(QStringLiteral("feedbackTitle"))->setProperty("text", QStringLiteral("  Camera black  "));
        scene.find(QStringLiteral("feedbackContact"))->setProperty("text", QStringLiteral("mia@example.com"));
        scene.find(QStringLiteral("feedbackPagedBody"))
            ->setProperty("text", QStringLiteral("The picture stays black.\n"));
        // Next leads to the confirm screen without sending a ticket; otherwise the final count
        // would be three instead of two.
        QVERIFY(scene.click(QStringLiteral("feedbackNextButton")));
        QCOMPARE(panel->property("screen").toString(), QStringLiteral("confirm"));

        QVERIFY(scene.click(QStringLiteral("submitFeedbackButton")));
        QVERIFY(rig.waitForApiRequests(1));
        const QQmlPropertyMap* view = rig.controller().view();
        // The service has the request before the client has handled the reply, so the test waits
        // for the error text before it looks at the busy flag and the screen.
        QTRY_VERIFY(!view->value(QStringLiteral("feedbackError")).toString().isEmpty());
        QCOMPARE(view->value(QStringLiteral("feedbackBusy")).toBool(), false);
        QCOMPARE(panel->property("screen").toString(), QStringLiteral("confirm"));
        // With Back disabled after a failure, the user cannot return to the form through it and
        // change the text that goes with the request key.
        QCOMPARE(scene.find(QStringLiteral("feedbackBackButton"))->property("enabled").toBool(), false);
        QVERIFY(scene.find(QStringLiteral("feedbackMessage"))->property("visible").toBool());

        QVERIFY(scene.click(QStringLiteral("submitFeedbackButton")));
        QTRY_COMPARE(panel->property("screen").toString(), QStringLiteral("success"));
        QCOMPARE(panel->property("ticketId").toString(), QStringLiteral("T-503"));

        const QList<RecordedRequest> tickets = rig.apiRequests(QStringLiteral("account/feedback"));
        QCOMPARE(tickets.size(), 2);
        const QJsonObject first = bodyOf(tickets[0]);
        const QJsonObject second = bodyOf(tickets[1]);
        // Comparing the whole bodies covers the request key too: the same key tells a repeated
        // submission from a second ticket.
        QCOMPARE(first, second);
        // fromString gives a null UUID for malformed text but also accepts braces; the length of
        // 36 pins the form with dashes and without braces.
        QVERIFY(!QUuid::fromString(first.value(QLatin1String("request_key")).toString()).isNull());
        QCOMPARE(first.value(QLatin1String("request_key")).toString().size(), 36);
        QCOMPARE(first.value(QLatin1String("title")).toString(), QStringLiteral("  Camera black  "));
        QCOMPARE(first.value(QLatin1String("body")).toString(), QStringLiteral("The picture stays black.\n"));
        QCOMPARE(first.value(QLatin1String("contact")).toString(), QStringLiteral("mia@example.com"));
        // The test picks no category, so this is the value the panel sends by itself.
        QCOMPARE(first.value(QLatin1String("category")).toString(), QStringLiteral("customer"));
        QCOMPARE(first.value(QLatin1String("client_version")).toString(), QStringLiteral("1.2.32"));
    }

    void contactButtonsCopyAndOpenThroughTheController() {
        ControllerRig rig;
        QVERIFY(rig.listening());
        rig.service().setReply("GET", ControllerRig::apiPath(QStringLiteral("account/client-experience")),
                               jsonReply(200, kExperience));
        QVERIFY(rig.makeReady());
        rig.access().signIn();
        // Emptied first, so that text left on the clipboard cannot satisfy the copy check.
        QGuiApplication::clipboard()->clear();

        QmlScene scene(rig.controller(), kFlyoutScene);
        QVERIFY(scene.window());
        QVERIFY(QTest::qWaitForWindowExposed(scene.window()));
        QObject* flyout = scene.find(QStringLiteral("supportFlyout"));
        QVERIFY(flyout);
        QMetaObject::invokeMethod(flyout, "open");
        rig.controller().action(QStringLiteral("refreshExperience"));
        const QQmlPropertyMap* view = rig.controller().view();
        // The contacts arrive asynchronously, and openContact below needs the entry with the id
        // "customer" to be there.
        QTRY_COMPARE(view->value(QStringLiteral("contacts")).toList().size(), 1);
        QMetaObject::invokeMethod(flyout, "openContact", Q_ARG(QVariant, QStringLiteral("customer")));

        QVERIFY(scene.click(QStringLiteral("channelCopy0")));
        // What gets copied is the channel's value, not its label or its URL.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("zolte-help-42"));
        QCOMPARE(view->value(QStringLiteral("contactFeedback")).toString(), QStringLiteral("账号已复制"));
        QCOMPARE(view->value(QStringLiteral("toast")).toString(), QStringLiteral("已复制"));

        QVERIFY(scene.click(QStringLiteral("channelOpen1")));
        // The mailto channel is clicked first: the list must still be empty afterwards, so the
        // single entry checked below can come from the https channel alone.
        QVERIFY(rig.openedUrls.isEmpty());
        QVERIFY(scene.click(QStringLiteral("channelOpen0")));
        QCOMPARE(rig.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.com/wx"))});
        QCOMPARE(view->value(QStringLiteral("contactFeedback")).toString(), QStringLiteral("已打开联系页面"));
    }
};

// The windows and the clipboard need a GUI application, which QTEST_MAIN creates when Qt GUI is in
// use.
QTEST_MAIN(SupportServiceTest)
#include "support_service_test.moc"
