#pragma once

#include "service/account_book.h"
#include "service/promotion_desk.h"
#include "service/route_table.h"
#include "service/wallet_book.h"

// The sign-in routes: policy, sign-in and registration with e-mail codes, recovery, password change,
// sign-out, the session check and the device list.
class AccountRoutes {
public:
    AccountRoutes(const ServiceSettings& settings, AccountBook& accounts, WalletBook& wallets,
                  PromotionDesk& promotion);
    void addRoutes(RouteTable& routes);

    // The sign-in policy the service publishes.
    [[nodiscard]] QJsonObject policy() const;
    // At least the minimum length, with an upper-case letter, a lower-case letter and a digit.
    [[nodiscard]] bool passwordAcceptable(const QString& password) const;
    // A session for the account: a new token named after the caller's installation.
    [[nodiscard]] QJsonObject grantSession(Account& account, const ServiceCall& call);
    // Credits the promotion gift when the proof names a source.
    void applyPromotion(Account& account, const QString& proof, qint64 now);

private:
    ScriptedReply login(ServiceCall& call);
    ScriptedReply registerAccount(ServiceCall& call);
    ScriptedReply registrationCode(ServiceCall& call);
    ScriptedReply recovery(ServiceCall& call);
    ScriptedReply resetPassword(ServiceCall& call);
    ScriptedReply changePassword(ServiceCall& call);
    ScriptedReply logout(ServiceCall& call);
    ScriptedReply signIn(Account& account, const ServiceCall& call);
    [[nodiscard]] QString passwordRuleMessage() const;
    [[nodiscard]] static ScriptedReply codeSent(const AccountBook::CodeIssue& issue);

    const ServiceSettings& m_settings;
    AccountBook& m_accounts;
    WalletBook& m_wallets;
    PromotionDesk& m_promotion;
};
