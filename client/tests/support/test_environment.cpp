/*
 * Keeps tests off the real user's folders, loads the English texts and lists what was left in a
 * folder. The temporary folder is held in a single static that isolateUserFolders() fills and
 * isolatedRoot() reads; before that the root is an empty string.
 */
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtGlobal>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& root() {
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

} // namespace

void isolateUserFolders() {
    // A second call keeps the first folder, so paths already handed out stay valid.
    if (root())
        return;
    root() = std::make_unique<QTemporaryDir>();
    const QString base = root()->path();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        // For example, XDG_DATA_HOME points to `xdg_data_home` under the temporary folder.
        const QString folder = base + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
}

QString isolatedRoot() {
    return root() ? root()->path() : QString();
}

bool installEnglishCatalogue() {
    static QTranslator* english = nullptr;
    if (english)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/zolte_en.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Remembered only after a successful load, so a failed call can be repeated.
    english = translator;
    return true;
}

QStringList entriesUnder(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator promises no order; sorting makes lists comparable.
    entries.sort();
    return entries;
}
