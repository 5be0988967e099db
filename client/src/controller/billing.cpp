#include "controller/app_controller.h"

// ---- Built here ----

void AppController::pendingOrdersAction() {
    emit navigate(QStringLiteral("billing"), 1);
    history(QStringLiteral("orders"), {{QStringLiteral("state"), QStringLiteral("pending")},
                                       {QStringLiteral("channel"), QStringLiteral("all")}});
}

// ---- Steps of the billing flows, empty for now ----

void AppController::policy(std::function<void(bool)>) {}

void AppController::refresh() {}

void AppController::refreshWallet() {}

void AppController::createOrder(const QVariantMap&) {}

void AppController::checkout(bool) {}

void AppController::openCashierPage(bool) {}

void AppController::cancelOrder(const QJsonObject&) {}

void AppController::refreshOrder(const QString&) {}

void AppController::history(const QString&, const QVariantMap&) {}

void AppController::pollPaymentStatus() {}

void AppController::tickCheckoutCountdown() {}

void AppController::currencyAction(const ActionArgs&) {}

void AppController::selectPackageAction(const ActionArgs&) {}

void AppController::channelAction(const ActionArgs&) {}

void AppController::continueOrderAction(const ActionArgs&) {}

void AppController::retryRechargeAction() {}

void AppController::cancelQueryAction() {}

void AppController::repeatPurchaseAction() {}
