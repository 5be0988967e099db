#include "fake_backend.h"

#include "controller_rules.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>

namespace {

// The controller's state at construction (initial_view.json, a resource of the rig).
QVariantMap initialView() {
    QFile file(QStringLiteral(":/quick-rig/initial_view.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("quick rig: initial_view.json is missing");
    return QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
}

} // namespace

FakeBackend::FakeBackend(QJSEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine) {
    reset();
}

void FakeBackend::action(const QString& name, const QVariantMap& args) {
    m_actions.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("args"), args}});
    if (!rig::dispatcherActionNames().contains(name)) {
        m_unknownActions.append(name);
        emit recordsChanged();
        qWarning("quick rig: action \"%s\" is not one the controller handles", qPrintable(name));
        if (m_engine)
            m_engine->throwError(QStringLiteral("unknown action \"%1\"").arg(name));
        return;
    }
    emit recordsChanged();
    emit actionCalled(name, args);
}

void FakeBackend::action(const QString& name) {
    action(name, {});
}

void FakeBackend::quit() {
    ++m_quitCount;
    emit recordsChanged();
}

void FakeBackend::copy(const QString& text) {
    m_copied.append(text);
    emit recordsChanged();
}

QString FakeBackend::newRequestKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void FakeBackend::attach(QObject* item) {
    if (item)
        ++m_attachCount;
    emit recordsChanged();
}

void FakeBackend::chooseReference(int slot) {
    m_references.append(slot);
    emit recordsChanged();
}

QString FakeBackend::money(double minor) const {
    return rig::money(minor);
}

bool FakeBackend::passwordAllowed(const QString& password) const {
    const QVariantMap policy = m_view.value(QStringLiteral("authPolicy")).toMap();
    return rig::passwordAllowed(password, policy.value(QStringLiteral("minimumPasswordLength")));
}

QStringList FakeBackend::rotationLabels(int width, int height) const {
    return rig::rotationLabels(width, height);
}

void FakeBackend::set(const QString& key, const QVariant& value) {
    if (m_view.value(key) == value && m_view.contains(key))
        return;
    m_view.insert(key, value);
    emit changed();
}

void FakeBackend::reset() {
    const QVariantMap initial = initialView();
    for (const QString& key : m_view.keys())
        if (!initial.contains(key))
            m_view.clear(key);
    // JSON null stands for the keys the controller creates without a value.
    for (auto it = initial.cbegin(); it != initial.cend(); ++it)
        m_view.insert(it.key(), it->isNull() ? QVariant() : *it);
    clearRecords();
    emit changed();
}

void FakeBackend::clearRecords() {
    m_actions.clear();
    m_unknownActions.clear();
    m_copied.clear();
    m_references.clear();
    m_quitCount = 0;
    m_attachCount = 0;
    emit recordsChanged();
}

int FakeBackend::actionCount(const QString& name) const {
    return static_cast<int>(std::count_if(m_actions.cbegin(), m_actions.cend(), [&](const QVariant& call) {
        return call.toMap().value(QStringLiteral("name")).toString() == name;
    }));
}

QVariant FakeBackend::lastArgs(const QString& name) const {
    for (auto it = m_actions.crbegin(); it != m_actions.crend(); ++it) {
        const QVariantMap call = it->toMap();
        if (call.value(QStringLiteral("name")).toString() == name)
            return call.value(QStringLiteral("args"));
    }
    return {};
}

QStringList FakeBackend::actionNames() const {
    QStringList names;
    for (const QVariant& call : m_actions)
        names.append(call.toMap().value(QStringLiteral("name")).toString());
    return names;
}
