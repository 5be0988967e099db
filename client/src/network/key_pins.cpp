/*
 * Checks that a server holds one of two public keys fixed at build time. The pins are decoded once
 * and serve two paths: as raw digests compared with the key of a Qt reply's peer certificate, and
 * as the text list that libcurl takes. On the Qt path watchEncrypted() must be called before the
 * handshake ends, since it acts on the reply's encrypted signal.
 */
#include "network/key_pins.h"

#include "zolte/build_settings.h"
#include "zolte/platform/certificate_key.h"

#include <QNetworkReply>
#include <QSslConfiguration>
#include <QUrl>

const QList<QByteArray>& pinnedKeyDigests() {
    static const QList<QByteArray> pins{QByteArray::fromHex(zolte::build::apiPins[0]),
                                        QByteArray::fromHex(zolte::build::apiPins[1])};
    return pins;
}

bool isPinnedPeerKey(const QSslCertificate& certificate) {
    const QByteArray der = certificate.toDer();
    if (der.isEmpty())
        return false;
    const auto digest = zolte::platform::certificatePublicKeyDigest(
        std::as_bytes(std::span(der.constData(), static_cast<std::size_t>(der.size()))));
    if (!digest)
        return false;
    const QByteArray key(reinterpret_cast<const char*>(digest->data()),
                         static_cast<qsizetype>(digest->size()));
    return pinnedKeyDigests().contains(key);
}

QByteArray curlPinList() {
    QByteArrayList pins;
    for (const QByteArray& digest : pinnedKeyDigests())
        pins.append("sha256//" + digest.toBase64());
    return pins.join(';');
}

bool verifyReplyPeer(QNetworkReply* reply) {
    if (!reply)
        return false;
    const QUrl url = reply->url();
    const QString apiHost = QString::fromLatin1(zolte::build::apiHost);
    // The fixed address counts only when the request had TLS verify the API host's name.
    const bool expectedHost =
        url.host() == apiHost || (url.host() == QLatin1String(zolte::build::apiRoute2Address) &&
                                  reply->request().peerVerifyName() == apiHost);
    // port(443) fills in a missing port, so a URL without one passes like one with 443, while 8443
    // fails.
    if (url.scheme() != QLatin1String("https") || url.port(443) != 443 || !url.userInfo().isEmpty() ||
        !expectedHost)
        return false;
    return isPinnedPeerKey(reply->sslConfiguration().peerCertificate());
}

void watchEncrypted(QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [reply] {
        if (verifyReplyPeer(reply))
            return;
        // The mark is set before abort(), which emits finished, so handlers of that signal can
        // already read it.
        reply->setProperty("zoltePinRejected", true);
        reply->abort();
    });
}
