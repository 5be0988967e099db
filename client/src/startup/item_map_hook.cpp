#include "startup/item_map_hook.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <optional>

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

// Whether a choice is made, as its ticked box or its highlight shows it: a checkable control, or a card
// or channel that says it is the chosen one. None for anything else.
std::optional<bool> choiceMade(const QQuickItem* item) {
    if (item->property("checkable").toBool())
        return item->property("checked").toBool();
    if (const QVariant chosen = item->property("chosen"); chosen.typeId() == QMetaType::Bool)
        return chosen.toBool();
    return std::nullopt;
}

// What a test reads of an item beside its place: what it says (how much, for a password), whether it
// has the keyboard focus, whether it is a choice made.
void addState(const QQuickItem* item, QJsonObject& entry) {
    entry.insert(QStringLiteral("enabled"), item->isEnabled());
    if (const QVariant text = item->property("text"); text.typeId() == QMetaType::QString) {
        if (holdsSecret(item))
            entry.insert(QStringLiteral("length"), item->property("length").toInt());
        else
            entry.insert(QStringLiteral("text"), text.toString());
    }
    if (item->hasActiveFocus())
        entry.insert(QStringLiteral("focus"), true);
    if (const std::optional<bool> made = choiceMade(item))
        entry.insert(QStringLiteral("checked"), *made);
}

// Depth first, children in painting order, from the scene's root (popups included).
void collect(const QQuickItem* item, QJsonObject& items) {
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const QString name = item->objectName();
    if (!name.isEmpty() && !items.contains(name) && item->width() > 0 && item->height() > 0) {
        QJsonObject entry = rectJson(QRectF(item->mapToGlobal(QPointF(0, 0)), item->size()));
        addState(item, entry);
        items.insert(name, entry);
    }
    for (const QQuickItem* child : item->childItems())
        collect(child, items);
}

// The left-button releases a window takes: a test that clicked sees from them that the program has
// the click, so a click that did not take went nowhere and can be made again.
class ClickCount : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                ++m_count;
                m_last = mouse->globalPosition().toPoint();
            }
        }
        return QObject::eventFilter(watched, event);
    }
    [[nodiscard]] QJsonObject json() const {
        return {{QStringLiteral("count"), m_count},
                {QStringLiteral("x"), m_last.x()},
                {QStringLiteral("y"), m_last.y()}};
    }

private:
    int m_count = 0;
    QPoint m_last;
};

QByteArray itemMap(const QQuickWindow& window, const ClickCount& clicks) {
    QJsonObject items;
    const QQuickItem* root = window.contentItem();
    while (root && root->parentItem())
        root = root->parentItem();
    if (root)
        collect(root, items);
    const QJsonObject map{{QStringLiteral("pid"), QCoreApplication::applicationPid()},
                          {QStringLiteral("window"), rectJson(window.geometry())},
                          {QStringLiteral("items"), items},
                          {QStringLiteral("clicks"), clicks.json()}};
    return QJsonDocument(map).toJson(QJsonDocument::Indented);
}

} // namespace

void startItemMapHook(QQuickWindow& window) {
    const QString path = qEnvironmentVariable("ZOLTE_ITEM_MAP");
    if (path.isEmpty())
        return;
    auto* clicks = new ClickCount(&window);
    window.installEventFilter(clicks);
    auto* timer = new QTimer(&window);
    auto last = std::make_shared<QByteArray>();
    QObject::connect(timer, &QTimer::timeout, &window, [&window, clicks, path, last] {
        const QByteArray map = itemMap(window, *clicks);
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
