#pragma once

#include <QDate>
#include <QSettings>
#include <QString>

// The automatic update prompt appears at most once per version per day. The settings remember the day
// ("updates/promptDate") and the versions prompted or dismissed on it ("updates/promptVersions").
namespace update_prompt {

// False for an empty version; true on another day than the stored one, else when today's list lacks the
// version (exact, case-sensitive).
[[nodiscard]] bool shouldShowUpdatePrompt(const QSettings& settings, const QDate& today,
                                          const QString& version);

// Records the version as prompted today when the prompt may show for it: today's list (a new list on a
// new day) with the version appended, written to storage at once.
void recordUpdatePrompt(QSettings& settings, const QDate& today, const QString& version);

} // namespace update_prompt
