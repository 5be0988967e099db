#pragma once

#include "service/service_settings.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The command line of ZolteServiceStandin.
struct StandinOptions {
    QString script;
    bool service = true;
    QList<QHostAddress> addresses;
    quint16 port = 443;
    QString certificate;
    QString key;
    ServiceSettings settings;
    QString error; // why the command line was refused; empty when it was taken
};

// Reads the command line (exits for --help); `keys` is the folder of the build's generated keys.
[[nodiscard]] StandinOptions readStandinOptions(const QCoreApplication& application, const QString& keys);
