#include "native/native_types.h"
#include "native/qr_image_provider.h"

#include <QQmlEngine>
#include <QtQuickTest>

// Hands the QML engine what the program's main gives it: the Zolte.Native types and the qr provider.
class NativeItemsSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        registerNativeQmlTypes();
        engine->addImageProvider(QStringLiteral("qr"), new QrImageProvider);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(client_native_items, NativeItemsSetup)
#include "native_items_qml_test.moc"
