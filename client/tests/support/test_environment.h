#pragma once

#include <QString>
#include <QStringList>

// Points the user's settings, data and cache folders at a temporary folder that lives as long as the test
// process, so tests never see or change the real user's files. Call before the application object exists
// (a test class's static initMain does).
void isolateUserFolders();

// The temporary folder that stands in for the user's home.
[[nodiscard]] QString isolatedRoot();

// Loads the built English catalogue (":/i18n/zolte_en.qm") into the application, once per process.
bool installEnglishCatalogue();

// Every entry under `folder`, folders included, as sorted paths relative to it: what processes left there.
[[nodiscard]] QStringList entriesUnder(const QString& folder);
