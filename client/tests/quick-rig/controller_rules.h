#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The controller's pure rules that the fake backend answers with, behind one seam so the rig can use
// the controller's own implementations once they exist.
namespace rig {

// Every action name the controller's dispatcher handles.
[[nodiscard]] const QStringList& dispatcherActionNames();

// `minor` / 100 with two decimals, no grouping: 12345 gives "123.45".
[[nodiscard]] QString money(double minor);

// The password rule with the sign-in policy's minimum length (a missing value counts as 8).
[[nodiscard]] bool passwordAllowed(const QString& password, const QVariant& minimumLength);

// The four rotation labels for a capture of `width` x `height` (0 when unknown).
[[nodiscard]] QStringList rotationLabels(int width, int height);

} // namespace rig
