#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Rules the interface asks the controller for, as plain functions so the QML test rig can call them too.
namespace rules {

// `minor` / 100 with exactly two decimals, a full stop and no grouping, in every language: -150 gives
// "-1.50".
[[nodiscard]] QString money(double minor);

// The sign-in policy's "minimumPasswordLength" as an integer (8 when missing), never below 8.
[[nodiscard]] int minimumPasswordLength(const QVariantMap& policy);
// At least the policy's minimum in code points, with an upper-case letter, a lower-case letter and a
// number (Unicode classes Lu, Ll and N).
[[nodiscard]] bool passwordAllowed(const QString& password, const QVariantMap& policy);

// The four labels of the rotation choice (0, 90, 180, 270 degrees), translated; with a known capture
// size each names the orientation and aspect of the output that rotation gives.
[[nodiscard]] QStringList rotationLabels(int width, int height);

// A new random UUID without braces: 36 characters, lower-case hexadecimal groups 8-4-4-4-12.
[[nodiscard]] QString newRequestKey();

} // namespace rules
