// The item map of test and demo builds: where the named items are and what labels and fields say, but
// never what a password field holds, in a file only its owner may read.
#include "startup/item_map_hook.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A plain field and the ways a field holds a password: masked, masked while not edited, and revealed
// for the moment (the client's password field then shows its text, with `revealed` set).
constexpr char kScene[] = R"qml(
import QtQuick
import QtQuick.Controls
Window {
    width: 400
    height: 300
    visible: true
    Column {
        TextField { objectName: "plain"; width: 200; text: "plain words" }
        TextField { objectName: "masked"; width: 200; text: "secret-masked"; echoMode: TextInput.Password }
        TextField {
            objectName: "maskedOnEdit"; width: 200; text: "secret-on-edit"
            echoMode: TextInput.PasswordEchoOnEdit
        }
        TextField { objectName: "revealed"; width: 200; text: "secret-revealed"; property bool revealed: true }
    }
}
)qml";

} // namespace

class ItemMapHookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void passwordFieldsKeepTheirText_data();
    void passwordFieldsKeepTheirText();
    void theFileIsTheOwnersAlone();

private:
    QTemporaryDir m_folder;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QJsonObject m_items;
    QByteArray m_written;
};

void ItemMapHookTest::initTestCase() {
    QVERIFY(m_folder.isValid());
    const QString path = m_folder.filePath(QStringLiteral("items.json"));
    qputenv("ZOLTE_ITEM_MAP", path.toLocal8Bit());
    QQmlComponent component(&m_engine);
    component.setData(kScene, QUrl());
    m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
    QVERIFY2(m_window, qPrintable(component.errorString()));
    startItemMapHook(*m_window);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            m_written = file.readAll();
            m_items = QJsonDocument::fromJson(m_written).object().value(QStringLiteral("items")).toObject();
            return m_items.contains(QStringLiteral("revealed"));
        }(),
        10000);
    QCOMPARE(m_items.value(QStringLiteral("plain")).toObject().value(QStringLiteral("text")).toString(),
             QStringLiteral("plain words"));
}

void ItemMapHookTest::passwordFieldsKeepTheirText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("secret");
    QTest::newRow("masked") << "masked"
                            << "secret-masked";
    QTest::newRow("masked while not edited") << "maskedOnEdit"
                                             << "secret-on-edit";
    QTest::newRow("revealed for the moment") << "revealed"
                                             << "secret-revealed";
}

void ItemMapHookTest::passwordFieldsKeepTheirText() {
    QFETCH(QString, name);
    QFETCH(QString, secret);
    const QJsonObject entry = m_items.value(name).toObject();
    QVERIFY2(entry.contains(QStringLiteral("width")), "the field is in the map");
    QVERIFY(!entry.contains(QStringLiteral("text")));
    QVERIFY(!m_written.contains(secret.toUtf8()));
}

void ItemMapHookTest::theFileIsTheOwnersAlone() {
    const QFile::Permissions permissions =
        QFile::permissions(m_folder.filePath(QStringLiteral("items.json")));
    QCOMPARE(permissions & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
}

QTEST_MAIN(ItemMapHookTest)
#include "item_map_hook_test.moc"
