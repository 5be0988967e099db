#pragma once

#include "zolte/platform/local_socket.h"

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>

class QLocalSocket;
class QWindow;

namespace startup {

// The local socket name of the running instance: "ZoltePromotion-" and the lower-case hexadecimal
// SHA-256 of the UTF-8 bytes of its local data folder, so each user and installation has its own, in the
// user's own folder of local sockets (which no other user can enter, so none can take the name first).
// Empty when the user has no such folder: there is then no safe place for the server.
// `sessionFolderBase`: where the system keeps the users' session folders (zolte/platform/local_socket.h).
[[nodiscard]] QString
promotionServerName(const QString& dataFolder,
                    const std::filesystem::path& sessionFolderBase = zolte::platform::kSessionFolderBase);

// Receives promotion links from later instances: a connection writes the 82 bytes of one link and
// nothing else; the server never answers. Each connection is dropped once it has sent 82 bytes or more,
// and deleted after 2000 ms at the latest, so a silent or slow peer cannot linger. At most
// kMaxHeldConnections are held at once, so a flood of connections takes no more descriptors than that:
// every connection is accepted as it comes, so none waits behind a flood, and one beyond the cap closes
// the oldest held one after taking what that one has sent. A later instance writes its link as soon as
// it connects, so it loses it only when that many connections come after it before its bytes do. A
// matching link goes to the sink, and the main window (once known) comes to the front. A connection
// from a process of another user is dropped unread. When Qt closes the server after a failed accept (no
// descriptor left, say), it listens again after a pause. Its socket file goes at the process's exit
// however the process ends (socket_exit.h). GUI thread only.
class PromotionLinkServer : public QObject {
    Q_OBJECT

public:
    using LinkSink = std::function<void(const QString& link)>;

    explicit PromotionLinkServer(LinkSink sink, QObject* parent = nullptr);
    ~PromotionLinkServer() override;

    // Listens for connections of the same user only; false when the name cannot be taken.
    bool listen(const QString& name);
    [[nodiscard]] bool isListening() const { return m_server.isListening(); }
    // Why the last listen failed.
    [[nodiscard]] QString errorString() const { return m_server.errorString(); }
    void setWindow(QWindow* window) { m_window = window; }

    static constexpr int kConnectionLifetimeMs = 2000;
    static constexpr int kRelistenPauseMs = 1000;
    static constexpr int kMaxHeldConnections = 4;

private:
    void acceptPromotionConnection();
    void holdConnection(QLocalSocket* socket);
    void closeOldestConnection();
    void keepListening();
    void readPromotionLink(QLocalSocket* socket);
    void bringWindowForward();

    LinkSink m_sink;
    QList<QLocalSocket*> m_held; // oldest first; outlives the server, whose sockets leave it as they go
    QLocalServer m_server;
    QString m_name;
    QTimer m_relisten;
    QPointer<QWindow> m_window;
};

} // namespace startup
