#include "startup/parallel_warm_up.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QThread>

namespace startup {

ParallelWarmUp::ParallelWarmUp(QStringList fontFamilies)
    : m_thread(QThread::create([families = std::move(fontFamilies)] {
        QImageReader::supportedImageFormats();
        QFontDatabase::families();
        // Measuring a text resolves the family, or the stand-ins of a missing one; the font engines
        // themselves are each thread's own.
        for (const QString& family : families)
            QFontMetrics(QFont(family)).horizontalAdvance(QStringLiteral("Zolte"));
    })) {
    m_thread->setObjectName(QStringLiteral("start-up warm-up"));
    m_thread->start();
}

ParallelWarmUp::~ParallelWarmUp() {
    m_thread->wait();
}

QString interfaceFontFamily(const QString& languageCode) {
    if (languageCode == QLatin1String("ja"))
        return QStringLiteral("Yu Gothic UI");
    if (languageCode == QLatin1String("ko"))
        return QStringLiteral("Malgun Gothic");
    if (languageCode == QLatin1String("zh-Hans") || languageCode == QLatin1String("zh-Hant"))
        return QStringLiteral("Microsoft YaHei UI");
    return QStringLiteral("Segoe UI");
}

} // namespace startup
