#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// What a screen reader sees of a program: a private D-Bus session with the accessibility bus that Qt
// programs publish their interface on (started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and
// `environment()`), read through the standard accessibility interfaces.
class AccessibilityBus {
public:
    struct Node {
        QString service;
        QString path;
        QString name;
        QRect extents; // on the screen
    };

    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    [[nodiscard]] bool ready() const { return m_problem.isEmpty(); }
    [[nodiscard]] QString problem() const { return m_problem; }
    // The session bus address for the programs to run.
    [[nodiscard]] QString sessionAddress() const { return m_sessionAddress; }

    // Every shown node of every published program whose name satisfies `wanted`.
    [[nodiscard]] QList<Node> find(const std::function<bool(const QString&)>& wanted);

private:
    bool connectAccessibilityBus();
    void walk(const QString& service, const QString& path, int depth,
              const std::function<bool(const QString&)>& wanted, QList<Node>& found);

    QTemporaryDir m_folder; // the session bus's socket
    QProcess m_daemon;
    QString m_sessionAddress;
    QString m_problem;
    QString m_connectionName;
};
