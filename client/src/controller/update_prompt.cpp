/*
 * Decides whether a version may still be prompted today and records it, using one stored day and
 * the list of versions that belongs to it.
 */
#include "controller/update_prompt.h"

#include <QStringList>

namespace update_prompt {

namespace {

const QString kDate = QStringLiteral("updates/promptDate");
const QString kVersions = QStringLiteral("updates/promptVersions");

// A missing or unreadable date converts to an invalid QDate, which equals no real day.
bool recordedToday(const QSettings& settings, const QDate& today) {
    return settings.value(kDate).toDate() == today;
}

} // namespace

bool shouldShowUpdatePrompt(const QSettings& settings, const QDate& today, const QString& version) {
    if (version.isEmpty())
        return false;
    return !recordedToday(settings, today) || !settings.value(kVersions).toStringList().contains(version);
}

void recordUpdatePrompt(QSettings& settings, const QDate& today, const QString& version) {
    if (!shouldShowUpdatePrompt(settings, today, version))
        return;
    // Another day's versions are dropped: with 1.2 stored yesterday, recording 1.3 today leaves
    // only 1.3.
    QStringList versions =
        recordedToday(settings, today) ? settings.value(kVersions).toStringList() : QStringList();
    versions.append(version);
    // The day as ISO text: the same calendar day always compares equal.
    settings.setValue(kDate, today.toString(Qt::ISODate));
    settings.setValue(kVersions, versions);
    settings.sync();
}

} // namespace update_prompt
