#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>

class QNetworkReply;

// The two pinned SHA-256 digests of the API server's DER SubjectPublicKeyInfo (settings of the build),
// built once per process and shared by both transports.
[[nodiscard]] const QList<QByteArray>& pinnedKeyDigests();

// The certificate's public key is one of the pins. A null certificate never passes.
[[nodiscard]] bool isPinnedPeerKey(const QSslCertificate& certificate);

// The pins in libcurl's form: "sha256//" + Base64 of each, joined with ";".
[[nodiscard]] QByteArray curlPinList();

// The reply came over https on port 443 from the API host (or from the fixed address with the API host as
// TLS peer name), without user information, and its peer's key is pinned.
[[nodiscard]] bool verifyReplyPeer(QNetworkReply* reply);

// Applies verifyReplyPeer the moment the TLS handshake completes, before any HTTP data is exchanged; a
// peer that fails is marked ("zoltePinRejected") and the reply aborted.
void watchEncrypted(QNetworkReply* reply);
