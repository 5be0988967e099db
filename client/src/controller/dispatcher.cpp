/*
 * Routes an action, given as a name and a map of arguments, to the controller method or small
 * state change that carries it out. A call first passes the filter for a running route check, then
 * actionHandler looks the name up in a hash built from actionTable. The handlers capture nothing
 * and are shared by all controllers, so each receives the controller it works on and the wrapped
 * arguments as parameters. A new action needs a row in the table, and also an entry in
 * droppedWhileRouteChecking if it must not run during a route check.
 */
#include "controller/action_names.h"
#include "controller/app_controller.h"
#include "update/update_service.h"

#include <QHash>

void AppController::action(const QString& name, const QVariantMap& args) {
    // The drop goes by name: during a check, actions outside the list still run. "apiRoute" is
    // exempt before the list is even consulted, so switching the route stays possible while
    // another one is being probed. A dropped action is not queued, so it has to be sent again
    // after the check.
    if (name != QLatin1String("apiRoute") && m_state.value(QStringLiteral("apiRouteChecking")).toBool() &&
        actions::droppedWhileRouteChecking().contains(name))
        return; // a route is being probed: sign-in waits, silently
    // An unknown name yields an empty handler, and this test turns it into a call without effect.
    // The ActionArgs wrapper is made only for a known action.
    if (const ActionHandler handler = actionHandler(name))
        handler(*this, ActionArgs(args));
}

// Passes an empty map, so an action without arguments goes through the same filter and lookup.
void AppController::action(const QString& name) {
    action(name, {});
}

AppController::ActionHandler AppController::actionHandler(const QString& name) {
    // Built by the first lookup and kept for the life of the program; C++ guarantees that the
    // initialisation runs once, even with several threads. insert() replaces an existing key, so
    // of two rows with the same name the later one would win without notice.
    static const QHash<QString, ActionHandler> byName = [] {
        QHash<QString, ActionHandler> handlers;
        for (const ActionEntry& entry : actionTable())
            handlers.insert(entry.name, entry.handler);
        return handlers;
    }();
    return byName.value(name); // exact, case-sensitive; an unknown name has no branch
}

// One branch per action, in the order of actions::chain(). A branch either calls the flow that does
// the work or does it here when it is a plain state change.
const QList<AppController::ActionEntry>& AppController::actionTable() {
    using C = AppController;
    using A = ActionArgs;
    // Also built once, and returned by reference. The row order has no effect on the lookup, which
    // goes through the hash. Rows may share a method and differ in a fixed argument: "openCashier"
    // and "copyCashier" both call openCashier, with false and true, and the four feedback actions
    // pass their own name to feedbackAction. A handler either picks single arguments by key or
    // hands on the whole map with all().
    static const QList<ActionEntry> table = {
        // Account and sign-in
        {"apiRoute", [](C& c, const A& a) { c.switchApiRoute(a.integer("route")); }},
        {"registrationEmailChanged", [](C& c, const A& a) { c.registrationEmailChangedAction(a); }},
        {"sendRegistrationCode", [](C& c, const A& a) { c.sendRegistrationCodeAction(a); }},
        {"paymentPolicy",
         [](C& c, const A&) {
             // While logged out, the action does nothing and gives no message.
             if (c.m_state.value(QStringLiteral("loggedIn")).toBool())
                 c.policy({});
         }},
        {"googleLogin", [](C& c, const A&) { c.googleStart(); }},
        {"googleCancel",
         [](C& c, const A&) {
             // Cancelling comes first and the text is emptied after it, so a message set during
             // the cancel does not stay on screen.
             c.googleCancel();
             c.setState(QStringLiteral("authInfo"), QString());
         }},
        {"googleReopen", [](C& c, const A&) { c.googleReopenAction(); }},
        {"googleAcceptTerms",
         [](C& c, const A& a) {
             // Only accepted terms carry the sign-in on; otherwise the action changes nothing, and
             // the user can still accept later.
             if (a.boolean("termsAccepted"))
                 c.googlePoll(true);
         }},
        {"clearAuthFeedback", [](C& c, const A&) { c.clearAuthFeedbackAction(); }},
        {"authModeChanged", [](C& c, const A& a) { c.authModeChangedAction(a); }},
        {"website", [](C& c, const A&) { c.websiteAction(); }},
        {"legal", [](C& c, const A& a) { c.openLegalDocument(a.text("key")); }},
        {"login", [](C& c, const A& a) { c.login(QStringLiteral("login"), a.all()); }},
        {"register", [](C& c, const A& a) { c.registerAction(a); }},
        {"recover", [](C& c, const A& a) { c.recoverAction(a); }},
        {"resetPassword", [](C& c, const A& a) { c.resetPasswordAction(a); }},
        {"preview", [](C& c, const A&) { c.previewAction(); }},
        // Billing
        {"refresh", [](C& c, const A&) { c.refresh(); }},
        {"currency", [](C& c, const A& a) { c.currencyAction(a); }},
        {"selectPackage", [](C& c, const A& a) { c.selectPackageAction(a); }},
        {"channel", [](C& c, const A& a) { c.channelAction(a); }},
        {"purchaseAgreement",
         [](C& c, const A& a) {
             // Stores both answers, so taking the consent back sets the state to false again.
             c.setState(QStringLiteral("purchaseAgreementAccepted"), a.boolean("accepted"));
         }},
        {"purchase", [](C& c, const A& a) { c.createOrder(a.all()); }},
        {"checkout", [](C& c, const A&) { c.checkout(true); }},
        {"continueOrder", [](C& c, const A& a) { c.continueOrderAction(a); }},
        {"openCashier", [](C& c, const A&) { c.openCashier(false); }},
        {"copyCashier", [](C& c, const A&) { c.openCashier(true); }},
        {"cancelOrder", [](C& c, const A& a) { c.cancelOrder(a.object("order")); }},
        {"retryRecharge", [](C& c, const A&) { c.retryRechargeAction(); }},
        {"queryOrder", [](C& c, const A& a) { c.refreshOrder(a.text("id")); }},
        {"history", [](C& c, const A& a) { c.history(a.text("kind"), a.map("filters")); }},
        {"cancelQuery", [](C& c, const A&) { c.cancelQueryAction(); }},
        {"pendingOrders", [](C& c, const A&) { c.pendingOrdersAction(); }},
        {"repeatPurchase", [](C& c, const A&) { c.repeatPurchaseAction(); }},
        // Support, notices and the product site
        {"feedbackList", [](C& c, const A& a) { c.feedbackAction(QStringLiteral("feedbackList"), a.all()); }},
        {"feedbackDetail",
         [](C& c, const A& a) { c.feedbackAction(QStringLiteral("feedbackDetail"), a.all()); }},
        {"submitFeedback",
         [](C& c, const A& a) { c.feedbackAction(QStringLiteral("submitFeedback"), a.all()); }},
        {"appendFeedback",
         [](C& c, const A& a) { c.feedbackAction(QStringLiteral("appendFeedback"), a.all()); }},
        {"refreshExperience", [](C& c, const A&) { c.experience(); }},
        {"support", [](C& c, const A&) { c.supportAction(); }},
        {"copyContact", [](C& c, const A& a) { c.copyContactAction(a); }},
        {"openContact", [](C& c, const A& a) { c.openContactAction(a); }},
        {"openNotice", [](C& c, const A& a) { c.openNoticeAction(a); }},
        {"notices", [](C& c, const A&) { c.noticesAction(); }},
        {"dismissNotice", [](C& c, const A&) { c.dismissNoticeAction(); }},
        {"readNotice", [](C& c, const A& a) { c.readNotice(a.text("id")); }},
        {"closeModal", [](C& c, const A&) { c.closeModalAction(); }},
        {"accountTool", [](C& c, const A& a) { c.loadAccountTool(a.text("kind")); }},
        {"changePassword", [](C& c, const A& a) { c.changePasswordAction(a); }},
        {"logout", [](C& c, const A&) { c.logoutAction(); }},
        // Live session, camera and reference images
        {"openCameraPrivacy", [](C& c, const A&) { c.openCameraPrivacyAction(); }},
        {"camera", [](C& c, const A& a) { c.cameraAction(a); }},
        {"removeReference", [](C& c, const A& a) { c.removeReferenceAction(a); }},
        {"reference", [](C& c, const A& a) { c.referenceAction(a); }},
        {"mode", [](C& c, const A& a) { c.modeAction(a); }},
        {"startLive", [](C& c, const A&) { c.beginLive(false, {}); }},
        {"stopLive", [](C& c, const A&) { c.stopLiveAction(); }},
        {"output", [](C& c, const A& a) { c.outputAction(a); }},
        // Updates and diagnostics
        {"updatePromptShown", [](C& c, const A&) { c.updatePromptShownAction(); }},
        {"dismissUpdatePrompt", [](C& c, const A&) { c.dismissUpdatePromptAction(); }},
        {"checkUpdate", [](C& c, const A&) { c.m_updates->check(); }},
        {"downloadUpdate", [](C& c, const A&) { c.m_updates->download(); }},
        {"cancelUpdate", [](C& c, const A&) { c.m_updates->cancel(); }},
        {"installUpdate", [](C& c, const A&) { c.installUpdateAction(); }},
        {"diagnostics", [](C& c, const A&) { c.diagnosticsAction(); }},
    };
    return table;
}
