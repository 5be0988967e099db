#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QVariant>

// The account flows' rules on outside input: the addresses that may open in the system browser, the
// promotion proofs, the e-mail form, the service's policy and retry times, the Google claim pair and the
// route parts that come from the interface. Plain functions, so they are tested by tables.
namespace account_rules {

// The 64 lower-case hexadecimal digits of a whole "zolte://promotion/<64 hex>" link; empty otherwise.
[[nodiscard]] QString promotionProofFromLink(const QString& link);
// 64 lower-case hexadecimal digits and nothing else.
[[nodiscard]] bool isPromotionProof(const QString& proof);

// The service's registration page of a browser hand-off: https on the API host, port 443 given or
// implied, no user information, query or fragment, path /next/api/site/app-registration/<36 of [a-f0-9-]>.
[[nodiscard]] bool handoffBrowserUrlAllowed(const QString& url);
// The Google authorization page of a flow: the flow id is a UUID, the page https on the Google
// authorization host at /o/oauth2/v2/auth, port 443 given or implied, no user information or fragment.
[[nodiscard]] bool googleAuthorizationUrlAllowed(const QString& url, const QString& flowId);
// The service's own Google entry page: https on the API host at /next/api/site/google-entry with a query,
// port 443 given or implied, no user information or fragment.
[[nodiscard]] bool googleEntryUrlAllowed(const QString& url);
// A support contact's page: a valid https address with a host and without user information.
[[nodiscard]] bool contactUrlAllowed(const QString& url);

// The registration form's address: trimmed and lower-cased.
[[nodiscard]] QString normalisedEmail(const QString& identifier);
// Something, an "@", something, a dot, something; no white space and no second "@".
[[nodiscard]] bool plausibleEmail(const QString& normalised);

// The service's "retry_after" in seconds: its integer value, 60 when missing or not an integer.
[[nodiscard]] qint64 retryAfterSeconds(const QJsonValue& value);

// A sign-in policy payload: an object with "registrationEnabled" and "verificationRequired" whose
// "minimumPasswordLength" reads as an integer above 0.
[[nodiscard]] bool validAuthPolicy(const QJsonValue& payload);

// A fresh claim verifier of a Google sign-in: 32 bytes of the system's secure random source in Base64
// URL-safe form without padding (43 characters); empty when the source failed.
[[nodiscard]] QString newClaimVerifier();
// Lower-case hexadecimal SHA-256 of the verifier's Latin-1 bytes.
[[nodiscard]] QString claimChallenge(const QString& verifier);

// A route part taken from the interface: UTF-8, every character but A-Z a-z 0-9 - . _ ~ percent-encoded.
[[nodiscard]] QString routePart(const QVariant& value);
// A page number of the interface: an integer, 1 when missing, at least 1.
[[nodiscard]] int pageNumber(const QVariant& value);

} // namespace account_rules
