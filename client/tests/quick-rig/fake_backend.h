#pragma once

#include "controller/view_map.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class QJSEngine;

// The controller as the interface meets it, for Quick Tests: `view` is the controller's own display map
// holding its initial state, every `action` is recorded, and a name outside the dispatcher's chain
// throws and is kept in `unknownActions` (RigTestCase fails on it). `quit`, `copy`, `attach` and
// `chooseReference` are recorded; `newRequestKey`, `money`, `passwordAllowed` and `rotationLabels` are
// the controller's own rules. Tests emit the controller's signals by calling them.
class FakeBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQmlPropertyMap* view READ view CONSTANT)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY recordsChanged)
    Q_PROPERTY(QStringList unknownActions READ unknownActions NOTIFY recordsChanged)
    Q_PROPERTY(int quitCount READ quitCount NOTIFY recordsChanged)
    Q_PROPERTY(QStringList copied READ copied NOTIFY recordsChanged)
    Q_PROPERTY(QVariantList references READ references NOTIFY recordsChanged)
    Q_PROPERTY(int attachCount READ attachCount NOTIFY recordsChanged)

public:
    explicit FakeBackend(QJSEngine* engine, QObject* parent = nullptr);

    [[nodiscard]] QQmlPropertyMap* view() { return &m_view; }
    [[nodiscard]] QVariantList actions() const { return m_actions; }
    [[nodiscard]] QStringList unknownActions() const { return m_unknownActions; }
    [[nodiscard]] int quitCount() const { return m_quitCount; }
    [[nodiscard]] QStringList copied() const { return m_copied; }
    [[nodiscard]] QVariantList references() const { return m_references; }
    [[nodiscard]] int attachCount() const { return m_attachCount; }

    // The controller's invokables.
    Q_INVOKABLE void action(const QString& name, const QVariantMap& args);
    Q_INVOKABLE void action(const QString& name);
    Q_INVOKABLE void quit();
    Q_INVOKABLE void copy(const QString& text);
    Q_INVOKABLE QString newRequestKey();
    Q_INVOKABLE void attach(QObject* item);
    Q_INVOKABLE void chooseReference(int slot);
    Q_INVOKABLE QString money(double minor) const;
    Q_INVOKABLE bool passwordAllowed(const QString& password) const;
    Q_INVOKABLE QStringList rotationLabels(int width, int height) const;

    // Test helpers: a controller state write (shown in `view` as the controller shows it, `changed`
    // emitted), the initial state again with no records, and queries of the recorded actions.
    Q_INVOKABLE void set(const QString& key, const QVariant& value);
    Q_INVOKABLE void reset();
    Q_INVOKABLE void clearRecords();
    Q_INVOKABLE int actionCount(const QString& name) const;
    Q_INVOKABLE QVariant lastArgs(const QString& name) const;
    Q_INVOKABLE QStringList actionNames() const;

signals:
    void changed();
    void navigate(const QString& page, int section);
    void authenticated();
    void feedbackSubmitted(const QVariant& id);
    void feedbackAppended();
    void actionCalled(const QString& name, const QVariantMap& args);
    void recordsChanged();

private:
    void show(const QString& key, const QVariant& display);

    QJSEngine* m_engine;
    QVariantMap m_state;
    ViewMap m_view;
    QVariantList m_actions;
    QStringList m_unknownActions;
    QStringList m_copied;
    QVariantList m_references;
    int m_quitCount = 0;
    int m_attachCount = 0;
};
