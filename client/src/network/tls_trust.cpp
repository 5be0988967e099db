/*
 * Builds one TLS configuration on first use and hands each caller a copy, which it can change
 * without affecting the others.
 */
#include "network/tls_trust.h"

#include "zolte/build_settings.h"

#include <QSslCertificate>

QByteArray extraTrustedCaPem() {
    return QByteArray(zolte::build::extraTrustedCaPem);
}

QSslConfiguration clientSslConfiguration() {
    static const QSslConfiguration configuration = [] {
        QSslConfiguration built = QSslConfiguration::defaultConfiguration();
        const QByteArray pem = extraTrustedCaPem();
        // Adding to the default configuration keeps the authorities it already has; setting a list
        // here would replace them.
        if (!pem.isEmpty())
            built.addCaCertificates(QSslCertificate::fromData(pem, QSsl::Pem));
        return built;
    }();
    return configuration;
}
