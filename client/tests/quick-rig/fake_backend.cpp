/*
 * Stands in for the controller by keeping two copies of its state: the raw values in `m_state`,
 * which rules such as the password check read, and their display form in `m_view`, which the
 * interface binds to. Writes go through `set`, which updates both before it emits `changed`. Calls
 * from the interface do not alter the state; they are added to the records, announced by
 * `recordsChanged` and queried by the tests.
 */
#include "fake_backend.h"

#include "controller/action_names.h"
#include "controller/interface_rules.h"
#include "controller/state_rules.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <algorithm>

namespace {

// The controller's state after construction with the first route and no reference images.
QVariantMap initialState() {
    QVariantMap state = state_rules::initialState(QCoreApplication::translate("ZolteUI", "尚未检查更新"));
    state.insert(QStringLiteral("apiRoute"), 1);
    state.insert(QStringLiteral("apiRouteChecking"), false);
    state.insert(QStringLiteral("references"), QVariantList(4, QString()));
    return state;
}

} // namespace

FakeBackend::FakeBackend(QJSEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_view(this) {
    // Fills the state and the view; the signals it emits reach nobody yet.
    reset();
}

void FakeBackend::action(const QString& name, const QVariantMap& args) {
    // Recorded before the name is checked, so an unknown action appears in `m_actions` as well as
    // in `m_unknownActions`.
    m_actions.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("args"), args}});
    if (!actions::isKnown(name)) {
        m_unknownActions.append(name);
        emit recordsChanged();
        qWarning("quick rig: action \"%s\" is not one the controller handles", qPrintable(name));
        // `throwError` only marks the exception for the calling script and C++ runs on, so the
        // return is needed to keep `actionCalled` from being emitted. Without an engine the
        // warning and the record remain.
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
    return rules::newRequestKey();
}

void FakeBackend::attach(QObject* item) {
    // A null item is not counted, though `recordsChanged` is still emitted.
    if (item)
        ++m_attachCount;
    emit recordsChanged();
}

void FakeBackend::chooseReference(int slot) {
    m_references.append(slot);
    emit recordsChanged();
}

QString FakeBackend::money(double minor) const {
    return rules::money(minor);
}

bool FakeBackend::passwordAllowed(const QString& password) const {
    // Reads the raw state, so a test changes the rule by setting "authPolicy".
    return rules::passwordAllowed(password, m_state.value(QStringLiteral("authPolicy")).toMap());
}

QStringList FakeBackend::rotationLabels(int width, int height) const {
    return rules::rotationLabels(width, height);
}

void FakeBackend::set(const QString& key, const QVariant& value) {
    // An equal value emits nothing. A key not yet present is stored even when the value is
    // invalid.
    if (m_state.contains(key) && state_rules::sameValue(m_state.value(key), value))
        return;
    m_state.insert(key, value);
    show(key, state_rules::viewValue(key, value));
    emit changed();
}

void FakeBackend::reset() {
    const QVariantMap initial = initialState();
    // A QQmlPropertyMap cannot drop a key, so keys added by a test are set to an invalid value
    // instead. `keys` returns a copy, which makes writing to the map inside the loop possible.
    for (const QString& key : m_view.keys())
        if (!initial.contains(key))
            show(key, QVariant());
    m_state = initial;
    for (auto it = initial.cbegin(); it != initial.cend(); ++it)
        show(it.key(), *it);
    clearRecords();
    emit changed();
}

// The view keeps a value Qt's equality finds equal to the new one (false for 0): cleared first, so it
// takes the new type too.
void FakeBackend::show(const QString& key, const QVariant& display) {
    if (m_view.contains(key) && m_view.value(key) == display)
        m_view.insert(key, QVariant());
    m_view.insert(key, display);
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
    // Searches from the newest call back. A name that was not called gives an invalid QVariant,
    // while a call without arguments gives an empty map.
    for (auto it = m_actions.crbegin(); it != m_actions.crend(); ++it) {
        const QVariantMap call = it->toMap();
        if (call.value(QStringLiteral("name")).toString() == name)
            return call.value(QStringLiteral("args"));
    }
    return {};
}

// Keeps the order of the calls, with repeats and unknown names included.
QStringList FakeBackend::actionNames() const {
    QStringList names;
    for (const QVariant& call : m_actions)
        names.append(call.toMap().value(QStringLiteral("name")).toString());
    return names;
}
