/*
 * Holds the action names as two lists and answers whether a given name is known. Both lists are
 * built once and handed out by reference, so callers share them without copying. The membership
 * test searches the full list; the shorter list repeats some of its literals, so a rename of one
 * of those has to be made in both.
 */
#include "controller/action_names.h"

namespace actions {

const QStringList& chain() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; C++ makes this initialisation thread-safe. The position of a name counts:
    // AppController::actionTable keeps the same order, so a new name goes at the same place in
    // both.
    static const QStringList names = {
        QStringLiteral("apiRoute"),
        // account and sign-in, billing, support, camera, live and updates, in the order they are matched
        QStringLiteral("registrationEmailChanged"), QStringLiteral("sendRegistrationCode"),
        QStringLiteral("paymentPolicy"), QStringLiteral("googleLogin"), QStringLiteral("googleCancel"),
        QStringLiteral("googleReopen"), QStringLiteral("googleAcceptTerms"),
        QStringLiteral("clearAuthFeedback"), QStringLiteral("authModeChanged"), QStringLiteral("website"),
        QStringLiteral("legal"), QStringLiteral("login"), QStringLiteral("register"),
        QStringLiteral("recover"), QStringLiteral("resetPassword"), QStringLiteral("preview"),
        QStringLiteral("refresh"), QStringLiteral("currency"), QStringLiteral("selectPackage"),
        QStringLiteral("channel"), QStringLiteral("purchaseAgreement"), QStringLiteral("purchase"),
        QStringLiteral("checkout"), QStringLiteral("continueOrder"), QStringLiteral("openCashier"),
        QStringLiteral("copyCashier"), QStringLiteral("cancelOrder"), QStringLiteral("retryRecharge"),
        QStringLiteral("queryOrder"), QStringLiteral("history"), QStringLiteral("cancelQuery"),
        QStringLiteral("pendingOrders"), QStringLiteral("repeatPurchase"), QStringLiteral("feedbackList"),
        QStringLiteral("feedbackDetail"), QStringLiteral("submitFeedback"), QStringLiteral("appendFeedback"),
        QStringLiteral("refreshExperience"), QStringLiteral("support"), QStringLiteral("copyContact"),
        QStringLiteral("openContact"), QStringLiteral("openNotice"), QStringLiteral("notices"),
        QStringLiteral("dismissNotice"), QStringLiteral("readNotice"), QStringLiteral("closeModal"),
        QStringLiteral("accountTool"), QStringLiteral("changePassword"), QStringLiteral("logout"),
        QStringLiteral("openCameraPrivacy"), QStringLiteral("camera"), QStringLiteral("removeReference"),
        QStringLiteral("reference"), QStringLiteral("mode"), QStringLiteral("startLive"),
        QStringLiteral("stopLive"), QStringLiteral("output"), QStringLiteral("updatePromptShown"),
        QStringLiteral("dismissUpdatePrompt"), QStringLiteral("checkUpdate"),
        QStringLiteral("downloadUpdate"), QStringLiteral("cancelUpdate"), QStringLiteral("installUpdate"),
        QStringLiteral("diagnostics")};
    return names;
}

// Each name here also stands in chain(). googleCancel and googleReopen are not among them, so this
// list does not hold those two back.
const QStringList& droppedWhileRouteChecking() {
    static const QStringList names = {QStringLiteral("login"),
                                      QStringLiteral("register"),
                                      QStringLiteral("recover"),
                                      QStringLiteral("resetPassword"),
                                      QStringLiteral("sendRegistrationCode"),
                                      QStringLiteral("googleLogin")};
    return names;
}

// A linear search by whole text: "login" is found, while "Login", "log" and the empty text are
// not.
bool isKnown(const QString& name) {
    return chain().contains(name);
}

} // namespace actions
