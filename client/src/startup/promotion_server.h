#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLocalSocket;
class QWindow;

namespace startup {

// The local socket name of the running instance: "ZoltePromotion-" and the lower-case hexadecimal
// SHA-256 of the UTF-8 bytes of its local data folder, so each user and installation has its own.
[[nodiscard]] QString promotionServerName(const QString& dataFolder);

// Receives promotion links from later instances: a connection writes the 82 bytes of one link and
// nothing else; the server never answers. Each connection is dropped once it has sent 82 bytes or more,
// and deleted after 2000 ms at the latest, so a silent or slow peer cannot linger. A matching link goes
// to the sink, and the main window (once known) comes to the front. GUI thread only.
class PromotionLinkServer : public QObject {
    Q_OBJECT

public:
    using LinkSink = std::function<void(const QString& link)>;

    explicit PromotionLinkServer(LinkSink sink, QObject* parent = nullptr);

    // Listens for connections of the same user only; false when the name cannot be taken.
    bool listen(const QString& name);
    void setWindow(QWindow* window) { m_window = window; }

    static constexpr int kConnectionLifetimeMs = 2000;

private:
    void acceptPromotionConnection();
    void readPromotionLink(QLocalSocket* socket);
    void bringWindowForward();

    LinkSink m_sink;
    QLocalServer m_server;
    QPointer<QWindow> m_window;
};

} // namespace startup
