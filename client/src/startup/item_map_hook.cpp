#include "startup/item_map_hook.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTimer>
#include <QVariant>
#include <memory>

namespace {

constexpr int kRefreshMs = 150;

QJsonObject rectJson(const QRectF& rect) {
    return {{QStringLiteral("x"), qRound(rect.x())},
            {QStringLiteral("y"), qRound(rect.y())},
            {QStringLiteral("width"), qRound(rect.width())},
            {QStringLiteral("height"), qRound(rect.height())}};
}

// A password field, masked or revealed for the moment: its text stays out of the map.
bool holdsSecret(const QQuickItem* item) {
    const QVariant echo = item->property("echoMode");
    return (echo.isValid() && echo.toInt() != 0) || // anything but QQuickTextInput::Normal
           item->property("revealed").isValid();    // PasswordField while its text is shown
}

// Depth first, children in painting order, from the scene's root (popups included).
void collect(const QQuickItem* item, QJsonObject& items) {
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const QString name = item->objectName();
    if (!name.isEmpty() && !items.contains(name) && item->width() > 0 && item->height() > 0) {
        QJsonObject entry = rectJson(QRectF(item->mapToGlobal(QPointF(0, 0)), item->size()));
        entry.insert(QStringLiteral("enabled"), item->isEnabled());
        // Labels and buttons also give what they say, so a test can read the screen by item.
        if (const QVariant text = item->property("text");
            text.typeId() == QMetaType::QString && !holdsSecret(item))
            entry.insert(QStringLiteral("text"), text.toString());
        items.insert(name, entry);
    }
    for (const QQuickItem* child : item->childItems())
        collect(child, items);
}

QByteArray itemMap(const QQuickWindow& window) {
    QJsonObject items;
    const QQuickItem* root = window.contentItem();
    while (root && root->parentItem())
        root = root->parentItem();
    if (root)
        collect(root, items);
    const QJsonObject map{{QStringLiteral("window"), rectJson(window.geometry())},
                          {QStringLiteral("items"), items}};
    return QJsonDocument(map).toJson(QJsonDocument::Indented);
}

} // namespace

void startItemMapHook(QQuickWindow& window) {
    const QString path = qEnvironmentVariable("ZOLTE_ITEM_MAP");
    if (path.isEmpty())
        return;
    auto* timer = new QTimer(&window);
    auto last = std::make_shared<QByteArray>();
    QObject::connect(timer, &QTimer::timeout, &window, [&window, path, last] {
        const QByteArray map = itemMap(window);
        if (map == *last)
            return;
        // Owner-only: the map tells what the screen shows.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) &&
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
            file.write(map) == map.size() && file.commit())
            *last = map;
    });
    timer->start(kRefreshMs);
}
