#pragma once

#include <QString>
#include <QStringList>

// The names the interface may send to `AppController::action`, as data: the dispatcher is built from the
// same list, and a QML test rig can refuse any name outside it. Names compare exactly (case-sensitive).
namespace actions {

// Every action in the dispatcher's order: "apiRoute" first, then the rest of the chain.
[[nodiscard]] const QStringList& chain();
// The sign-in actions dropped without a word while an API route is being probed.
[[nodiscard]] const QStringList& droppedWhileRouteChecking();
[[nodiscard]] bool isKnown(const QString& name);

} // namespace actions
