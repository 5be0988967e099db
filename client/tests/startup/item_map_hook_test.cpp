// The item map of test and demo builds: where the named items are and what labels and fields say, but
// never what a password field holds (only how much), which item has the keyboard focus, which choices are
// made, and the clicks the window took, in a file only its owner may read.
#include "startup/item_map_hook.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A plain field (with the focus) and the ways a field holds a password: masked, masked while not edited,
// and revealed for the moment (the client's password field then shows its text, with `revealed` set);
// choices made and not (boxes, and cards and channels that say whether they are the chosen one), and a
// button that is no choice.
constexpr char kScene[] = R"qml(
import QtQuick
import QtQuick.Controls
Window {
    width: 400
    height: 400
    visible: true
    Column {
        TextField { objectName: "plain"; width: 200; text: "plain words"; focus: true }
        TextField { objectName: "masked"; width: 200; text: "secret-masked"; echoMode: TextInput.Password }
        TextField {
            objectName: "maskedOnEdit"; width: 200; text: "secret-on-edit"
            echoMode: TextInput.PasswordEchoOnEdit
        }
        TextField { objectName: "revealed"; width: 200; text: "secret-revealed"; property bool revealed: true }
        CheckBox { objectName: "ticked"; checked: true }
        CheckBox { objectName: "unticked" }
        Button { objectName: "chosenCard"; property bool chosen: true }
        Button { objectName: "otherCard"; property bool chosen: false }
        Button { objectName: "plainButton"; text: "go" }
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
    void onlyTheFocusedItemSaysSo();
    void choicesSayWhetherTheyAreMade_data();
    void choicesSayWhetherTheyAreMade();
    void clicksAreCountedWhereTheyLanded();
    void theFileIsTheOwnersAlone();

private:
    // The map as the file holds it now.
    [[nodiscard]] QJsonObject map() const;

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
    QCOMPARE(entry.value(QStringLiteral("length")).toInt(-1), secret.size());
}

void ItemMapHookTest::onlyTheFocusedItemSaysSo() {
    QTRY_VERIFY(m_window->activeFocusItem() && m_window->activeFocusItem()->objectName() == "plain");
    QTRY_VERIFY_WITH_TIMEOUT(map()
                                 .value(QStringLiteral("items"))
                                 .toObject()
                                 .value(QStringLiteral("plain"))
                                 .toObject()
                                 .value(QStringLiteral("focus"))
                                 .toBool(),
                             10000);
    const QJsonObject items = map().value(QStringLiteral("items")).toObject();
    for (const QString& name : items.keys())
        QVERIFY2(name == QLatin1String("plain") ||
                     !items.value(name).toObject().contains(QStringLiteral("focus")),
                 qPrintable(name));
}

void ItemMapHookTest::choicesSayWhetherTheyAreMade_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QJsonValue>("checked"); // undefined: no choice
    QTest::newRow("a ticked box") << "ticked" << QJsonValue(true);
    QTest::newRow("a box not ticked") << "unticked" << QJsonValue(false);
    QTest::newRow("the chosen card") << "chosenCard" << QJsonValue(true);
    QTest::newRow("a card not chosen") << "otherCard" << QJsonValue(false);
    QTest::newRow("a button that is no choice") << "plainButton" << QJsonValue(QJsonValue::Undefined);
}

void ItemMapHookTest::choicesSayWhetherTheyAreMade() {
    QFETCH(QString, name);
    QFETCH(QJsonValue, checked);
    const QJsonObject entry = m_items.value(name).toObject();
    QVERIFY2(entry.contains(QStringLiteral("width")), "the item is in the map");
    QCOMPARE(entry.value(QStringLiteral("checked")), checked);
}

// A test that clicked sees from the count that the program had its click, and where it landed.
void ItemMapHookTest::clicksAreCountedWhereTheyLanded() {
    const int before =
        map().value(QStringLiteral("clicks")).toObject().value(QStringLiteral("count")).toInt();
    const QPoint at(60, 300);
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
    QTest::mouseClick(m_window.get(), Qt::RightButton, {}, at + QPoint(5, 5)); // not the button that clicks
    const QPoint onScreen = m_window->mapToGlobal(at);
    QTRY_VERIFY_WITH_TIMEOUT(
        map().value(QStringLiteral("clicks")).toObject().value(QStringLiteral("count")).toInt() == before + 1,
        10000);
    const QJsonObject clicks = map().value(QStringLiteral("clicks")).toObject();
    QCOMPARE(QPoint(clicks.value(QStringLiteral("x")).toInt(), clicks.value(QStringLiteral("y")).toInt()),
             onScreen);
}

void ItemMapHookTest::theFileIsTheOwnersAlone() {
    const QFile::Permissions permissions =
        QFile::permissions(m_folder.filePath(QStringLiteral("items.json")));
    QCOMPARE(permissions & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
}

QJsonObject ItemMapHookTest::map() const {
    QFile file(m_folder.filePath(QStringLiteral("items.json")));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QTEST_MAIN(ItemMapHookTest)
#include "item_map_hook_test.moc"
