#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The rules of the controller's interface state, apart from the store itself.
namespace state_rules {

// The keys the constructor writes in one step: the defaults of every key but "apiRoute",
// "apiRouteChecking" and "references", which it adds afterwards. `updateStatus` is the translated
// "not checked for updates yet" text.
[[nodiscard]] QVariantMap initialState(const QString& updateStatus);

// The twenty keys whose text is translated again on its way into `view`.
[[nodiscard]] const QStringList& messageKeys();
// The seven keys of a media snapshot that `view` shows.
[[nodiscard]] const QStringList& mediaGeometryKeys();
// The keys whose change recomputes the start eligibility.
[[nodiscard]] const QStringList& eligibilityTriggers();

// What `view` shows for a state value: "media" reduced to its geometry keys, message texts translated
// in the context "ZolteUI" (the insufficient-points sentence with its number kept), anything else as it is.
[[nodiscard]] QVariant viewValue(const QString& key, const QVariant& value);

// Whether a write changes nothing. Qt's own equality, except that values of different kinds never
// match: a number equals a number of another numeric type (1 and 1.0), but not a bool or a text
// (0 and false, 1 and "1" differ), and an empty value differs from an empty text.
[[nodiscard]] bool sameValue(const QVariant& stored, const QVariant& value);

struct StartEligibility {
    bool allowed = false;
    QString notice;   // translated
    QString severity; // "", "warning" or "danger"
};
// "liveStartAllowed", "liveBalanceNotice" and "liveBalanceSeverity" as the wallet keys of `state` give them.
[[nodiscard]] StartEligibility startEligibility(const QVariantMap& state);

} // namespace state_rules
