#pragma once

#include <QByteArray>
#include <QSslConfiguration>

// The TLS settings every client connection uses: the system's trusted roots, plus the extra authority of
// this build when it has one (the local test authority). Verification is never relaxed.
[[nodiscard]] QSslConfiguration clientSslConfiguration();

// The extra authority as PEM, empty when the build trusts the system store only.
[[nodiscard]] QByteArray extraTrustedCaPem();
