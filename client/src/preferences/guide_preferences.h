#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// Remembers which first-run guides are finished, per guide identifier (the interface passes one per
// account). Keys are "guide/v1/" + the SHA-256 of the identifier, so no account name is stored.
class GuidePreferences : public QObject {
    Q_OBJECT

public:
    // An empty settings path means the default settings store, otherwise an INI file.
    explicit GuidePreferences(bool inMemory = false, const QString& settingsPath = {},
                              QObject* parent = nullptr);

    Q_INVOKABLE bool seen(const QString& guideId) const;
    Q_INVOKABLE void finish(const QString& guideId);

    [[nodiscard]] static QString key(const QString& guideId);

private:
    bool m_inMemory;
    QSet<QString> m_finished;
    QString m_settingsPath;
};
