#pragma once

#include <QString>

// This installation's identifier: the UUID stored under "security/installationId" (default settings
// store), created and stored when it is missing or not a valid non-null UUID.
[[nodiscard]] QString installationId();

// The value of "X-Zolte-Installation": lower-case hexadecimal SHA-256 of
// "zolte-installation-v1|" + installationId(). Computed once per process, from any thread.
[[nodiscard]] const QByteArray& installationHeader();
