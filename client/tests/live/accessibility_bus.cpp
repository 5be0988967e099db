/*
 * Starts a private session bus, asks it for the accessibility bus, and searches the trees of
 * interface nodes that programs publish there. The constructor does the setup in a fixed order:
 * daemon, printed address, session connection, accessibility connection. A failed step leaves a
 * text in m_problem, which makes ready() false. find() then walks depth first from the root of
 * each connected program and collects matches. Both find() and walk() look the connection up again
 * through m_connectionName.
 */
#include "accessibility_bus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QUuid>

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
// Bits of the accessibility state set: the node is showing on the screen.
constexpr quint32 kStateShowing = 25;
// Levels 0 to 60 are visited. The limit ends the recursion if the references of a program lead
// back to a node already seen.
constexpr int kDeepest = 60;

struct Reference {
    QString service;
    QDBusObjectPath path;
};

// Qt's extraction of a list calls this for each element, so walk() can read the whole GetChildren
// reply into a QList<Reference> at once. The read order must match the wire order: service, then
// path.
const QDBusArgument& operator>>(const QDBusArgument& argument, Reference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

QVariant call(const QDBusConnection& bus, const QString& service, const QString& path,
              const QString& interface, const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Blocks for at most three seconds, so a program that has stopped answering delays the walk by
    // that much per call instead of hanging it.
    const QDBusMessage reply = bus.call(message, QDBus::Block, 3000);
    // An error, a timeout and a reply without values all become an invalid QVariant, which the
    // callers see as an empty string or list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst();
}

} // namespace

AccessibilityBus::AccessibilityBus() {
    // Its socket in a folder of its own, not in /tmp where the session's configuration would put it.
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address"),
                                                   QStringLiteral("--address=unix:dir=") + m_folder.path()});
    // The wait for output matters as much as the wait for the start: the address read below exists
    // only once the daemon has printed it.
    if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) {
        m_problem = QStringLiteral("no D-Bus session");
        return;
    }
    m_sessionAddress = QString::fromUtf8(m_daemon.readLine()).trimmed();
    // Qt keeps connections in one table per process, keyed by name. A fresh UUID keeps two
    // instances from sharing a connection.
    m_connectionName = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!connectAccessibilityBus())
        m_problem = QStringLiteral("no accessibility bus on ") + m_sessionAddress;
}

AccessibilityBus::~AccessibilityBus() {
    // Both names must go from Qt's table here, since nothing else removes them. The daemon is
    // stopped after that.
    QDBusConnection::disconnectFromBus(m_connectionName);
    QDBusConnection::disconnectFromBus(m_connectionName + QStringLiteral("-session"));
    m_daemon.kill();
    m_daemon.waitForFinished(3000);
}

// The session's org.a11y.Bus (started on demand by the session bus) names the accessibility bus.
bool AccessibilityBus::connectAccessibilityBus() {
    // The suffix is needed because connectToBus() returns the existing connection when a name is
    // already taken, and the plain name is kept for the accessibility bus.
    const QDBusConnection session =
        QDBusConnection::connectToBus(m_sessionAddress, m_connectionName + QStringLiteral("-session"));
    const QString address = call(session, QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                 QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"))
                                .toString();
    if (address.isEmpty())
        return false;
    return QDBusConnection::connectToBus(address, m_connectionName).isConnected();
}

QList<AccessibilityBus::Node> AccessibilityBus::find(const std::function<bool(const QString&)>& wanted) {
    QList<Node> found;
    const QDBusConnection bus = QDBusConnection(m_connectionName);
    const QStringList names =
        bus.interface() ? bus.interface()->registeredServiceNames().value() : QStringList();
    // Each connection has one unique name starting with a colon and may own further names. Taking
    // the unique names alone visits each program once.
    for (const QString& service : names)
        if (service.startsWith(QLatin1Char(':')))
            walk(service, kRoot, 0, wanted, found);
    return found;
}

void AccessibilityBus::walk(const QString& service, const QString& path, int depth,
                            const std::function<bool(const QString&)>& wanted, QList<Node>& found) {
    const QDBusConnection bus = QDBusConnection(m_connectionName);
    if (depth > kDeepest)
        return;
    // The root is the program itself, so it is neither tested for being shown nor offered to
    // wanted; only its children count.
    if (depth > 0) {
        const auto state =
            qdbus_cast<QList<quint32>>(call(bus, service, path, kAccessible, QStringLiteral("GetState")));
        // Bit 25 lies in the first 32-bit word of the state set. Returning here drops the whole
        // subtree, so a shown node below a hidden one is not reported.
        if (state.isEmpty() || !(state.constFirst() & (1u << kStateShowing)))
            return;
    }
    const QString name = call(bus, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                              QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")})
                             .value<QDBusVariant>()
                             .variant()
                             .toString();
    if (depth > 0 && wanted(name)) {
        // Extents are asked for matching nodes only, which saves a blocking call on each of the
        // others.
        const QDBusArgument box = call(bus, service, path, QStringLiteral("org.a11y.atspi.Component"),
                                       QStringLiteral("GetExtents"), {QVariant::fromValue(0u)})
                                      .value<QDBusArgument>();
        int x = 0, y = 0, width = 0, height = 0;
        box.beginStructure();
        box >> x >> y >> width >> height;
        box.endStructure();
        found.append({service, path, name, QRect(x, y, width, height)});
    }
    const QDBusArgument children =
        call(bus, service, path, kAccessible, QStringLiteral("GetChildren")).value<QDBusArgument>();
    // A child is named by service as well as path, because it may live in another program; the
    // walk follows it there.
    QList<Reference> references;
    children >> references;
    for (const Reference& child : references)
        walk(child.service, child.path.path(), depth + 1, wanted, found);
}
