// The reference slots of an account folder and the actions that select and remove them, and the AI mode:
// what the slot store reads back, the format sniffing, the selection file, and each action's gates.

#include "controller/reference_slots.h"
#include "controller/reference_upload_cache.h"
#include "support/controller_rig.h"
#include "support/test_images.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

namespace {

// Each test gets a fresh controller rig with an emptied store and the account "account-a". The
// store tests hand bytes straight to the reference_slots functions and read the folder back. The
// action tests first set up slots with fillSlots, then set the flags that gate the action, send it
// by name through action() and compare the state map, and for the slot actions the files too.
// Setup must keep the controller's list, its state and the disk in step, because the tests compare
// them with one another. The colour's position here is its slot number, so a test can rebuild a
// slot's exact bytes from the number alone.
const QList<QColor> kColours{Qt::red, Qt::green, Qt::blue, Qt::yellow};

} // namespace

// Qt Test runs init and cleanup around every data row, not just around each test function, so no
// row can build on what an earlier one set. A function ending in _data supplies the rows for the
// test of the same name.
class ControllerReferencesTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls a static initMain before it creates the application object, so settings
    // that must precede that object belong here and not in init.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup() { m_rig.reset(); }

    void sniffImageFormat_data();
    void sniffImageFormat();
    void slotsReadBack_data();
    void slotsReadBack();
    void storeRefusesWhatItCannotKeep_data();
    void storeRefusesWhatItCannotKeep();
    void referenceAction_data();
    void referenceAction();
    void removeReference_data();
    void removeReference();
    void failedSelectionWriteRestoresTheSlot();
    void accountReferencesLoadIntoTheState();
    void modeAction_data();
    void modeAction();

private:
    [[nodiscard]] ControllerTestAccess& access() { return m_rig->access(); }
    [[nodiscard]] QVariant state(const char* key) const { return m_rig->controller().state().value(key); }
    // The path is asked for at each call and so follows setAccount. A test that changes the
    // account must change it back before it reads the first account's files.
    [[nodiscard]] QString folder() const { return m_rig->access().referenceCache().accountFolder(); }
    void action(const QString& name, const QVariantMap& args) { m_rig->controller().action(name, args); }
    // Stores the slots listed (each its own colour) on disk and in the controller, selecting `selected`.
    void fillSlots(const QList<int>& filled, int selected);
    // Writes past storeReferenceSlot on purpose: the bytes may be ones the store would refuse,
    // such as a PNG or a picture 2049 wide. The selection file is left alone. The folder is made
    // first because init may have removed it.
    bool writeSlotFile(int slot, const QByteArray& bytes) {
        return QDir().mkpath(folder()) &&
               test_images::writeFile(folder() + QStringLiteral("/slot%1.jpg").arg(slot), bytes);
    }

    // Made by init and released by cleanup. The helpers above dereference it unchecked, so they
    // may be used only between the two.
    std::unique_ptr<ControllerRig> m_rig;
};

// The store's base folder outlives a rig, so it is emptied for each row; a slot file left behind
// would change which slot is the lowest filled one. The account is set last, giving folder() a
// known place to point to.
void ControllerReferencesTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
    QVERIFY(QDir(access().referenceCache().baseFolder()).removeRecursively());
    access().referenceCache().setAccount(QStringLiteral("account-a"));
}

// Storing a slot also selects it, so the selection has to be written after the loop: with {0, 2}
// and selected 0, the loop alone would leave 2 selected on disk. The list and the index are then
// set directly in the controller, without going through an action.
void ControllerReferencesTest::fillSlots(const QList<int>& filled, int selected) {
    QStringList references(4, QString());
    for (int slot : filled) {
        const QByteArray jpeg = test_images::solidJpeg(kColours[slot]);
        QVERIFY(reference_slots::storeReferenceSlot(folder(), slot, jpeg));
        references[slot] = reference_slots::referenceDataUrl(jpeg);
    }
    QVERIFY(reference_slots::writeReferenceSelection(folder(), selected));
    access().setReferences(references);
    access().setState("referenceIndex", selected);
}

// An empty format means the bytes are none of PNG, JPEG or WebP. The lengths are given explicitly
// because several heads contain zero bytes, where a QByteArray built from the bare literal would
// end.
void ControllerReferencesTest::sniffImageFormat_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0d", 12) << QByteArray("png");
    QTest::newRow("PNG signature alone") << QByteArray("\x89PNG\r\n\x1a\n", 8) << QByteArray("png");
    QTest::newRow("PNG signature, one byte wrong") << QByteArray("\x89PNG\r\n\x1a\x0b", 8) << QByteArray();
    QTest::newRow("JPEG") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0\x01", 12) << QByteArray("jpeg");
    // The first two bytes of a JPEG are not enough to name the format.
    QTest::newRow("two JPEG bytes") << QByteArray("\xff\xd8", 2) << QByteArray();
    QTest::newRow("WebP") << QByteArray("RIFF\x24\0\0\0WEBP", 12) << QByteArray("webp");
    // WebP is told by "RIFF" in bytes 0 to 3 and "WEBP" in bytes 8 to 11, so 12 bytes are the
    // least that can match; the wave file in the next row differs only in the second mark.
    QTest::newRow("RIFF, 11 bytes") << QByteArray("RIFF\x24\0\0\0WEB", 11) << QByteArray();
    QTest::newRow("RIFF of a wave file") << QByteArray("RIFF\x24\0\0\0WAVE", 12) << QByteArray();
    QTest::newRow("GIF") << QByteArray("GIF89a\x01\0\x01\0\0\0", 12) << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void ControllerReferencesTest::sniffImageFormat() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, format);
    QCOMPARE(reference_slots::sniffImageFormat(head), format);
}

// Slot 2 is filled in every row and slot 0 in none. When the wanted selection can't be used, the
// lowest filled slot is therefore 1 if slot 1 loads, and 2 if it doesn't.
void ControllerReferencesTest::slotsReadBack_data() {
    QTest::addColumn<QString>("slot1");        // what "slot1.jpg" holds
    QTest::addColumn<QByteArray>("selection"); // "selection.json"; empty: no file
    QTest::addColumn<bool>("slot1Loads");
    QTest::addColumn<int>("selected");
    const QByteArray select1 = R"({"version":1,"selected":1})";
    QTest::newRow("a JPEG, selected") << "jpeg" << select1 << true << 1;
    QTest::newRow("2048 x 2048") << "jpeg 2048x2048" << select1 << true << 1;
    QTest::newRow("2049 x 2048: empty, the selection moves to the lowest filled")
        << "jpeg 2049x2048" << select1 << false << 2;
    QTest::newRow("PNG bytes under a slot's name") << "png" << select1 << false << 2;
    QTest::newRow("undecodable JPEG bytes") << "broken" << select1 << false << 2;
    QTest::newRow("no selection file") << "jpeg" << QByteArray() << true << 1;
    // 7 names no slot, so the choice falls back to the lowest filled one, slot 1.
    QTest::newRow("a selection outside 0 to 3") << "jpeg" << QByteArray(R"({"selected":7})") << true << 1;
    // Trailing spaces are valid JSON, so the padding changes only the length. The file asks for
    // slot 2 while the fallback is slot 1, which shows whether it was read: 1024 bytes give 1, and
    // 1023 bytes give 2.
    QTest::newRow("a selection of 1024 bytes is not read")
        << "jpeg" << QByteArray(R"({"version":1,"selected":2})").leftJustified(1024, ' ') << true << 1;
    QTest::newRow("1023 bytes are") << "jpeg"
                                    << QByteArray(R"({"version":1,"selected":2})").leftJustified(1023, ' ')
                                    << true << 2;
}

void ControllerReferencesTest::slotsReadBack() {
    QFETCH(QString, slot1);
    QFETCH(QByteArray, selection);
    QFETCH(bool, slot1Loads);
    QFETCH(int, selected);
    // This also creates the account folder and records slot 2 as selected, which is why the
    // selection file is removed further down. Without that removal the row with no selection file
    // would read 2 instead of 1.
    QVERIFY(reference_slots::storeReferenceSlot(folder(), 2, test_images::solidJpeg(Qt::blue)));
    QImage picture(QSize(20, 20), QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes =
        slot1 == "png" ? test_images::encoded(picture, "png") : test_images::solidJpeg(Qt::red);
    // The "broken" row keeps the first 40 bytes of a real JPEG: the head still looks like one, but
    // the picture can't be decoded. Sniffing alone would not turn it away.
    if (slot1 == "jpeg 2048x2048")
        bytes = test_images::solidJpeg(Qt::red, {2048, 2048});
    else if (slot1 == "jpeg 2049x2048")
        bytes = test_images::solidJpeg(Qt::red, {2049, 2048});
    else if (slot1 == "broken")
        bytes = bytes.left(40);
    QVERIFY(writeSlotFile(1, bytes));
    QFile::remove(folder() + "/selection.json");
    if (!selection.isEmpty())
        QVERIFY(test_images::writeFile(folder() + "/selection.json", selection));
    const reference_slots::Loaded loaded = reference_slots::loadReferenceSlots(folder());
    QCOMPARE(loaded.references.size(), 4);
    // The URL is compared with one made from the very bytes written, so loading must pass a slot's
    // file on without encoding it again.
    QCOMPARE(loaded.references[1], slot1Loads ? reference_slots::referenceDataUrl(bytes) : QString());
    QCOMPARE(loaded.references[2], reference_slots::referenceDataUrl(test_images::solidJpeg(Qt::blue)));
    QCOMPARE(loaded.selected, selected);
    // With no folder the result is still four empty entries, not an empty list, so callers can
    // index slots 0 to 3 without checking the size.
    QCOMPARE(reference_slots::loadReferenceSlots(QString()).references, QStringList(4, QString()));
}

void ControllerReferencesTest::storeRefusesWhatItCannotKeep_data() {
    QTest::addColumn<QString>("folder"); // "account": the account's folder
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("stored");
    QTest::newRow("a JPEG in slot 3") << "account" << 3 << test_images::solidJpeg(Qt::red) << true;
    QTest::newRow("slot 4") << "account" << 4 << test_images::solidJpeg(Qt::red) << false;
    QTest::newRow("signed out: no folder") << "" << 0 << test_images::solidJpeg(Qt::red) << false;
    // One side over 2048 is enough for a refusal, even though this picture has far fewer pixels
    // than a permitted 2048 x 2048 one.
    QTest::newRow("larger than 2048")
        << "account" << 0 << test_images::solidJpeg(Qt::red, {2100, 100}) << false;
    QTest::newRow("not a JPEG") << "account" << 0 << QByteArray("\x89PNG\r\n\x1a\n0000", 12) << false;
    QTest::newRow("no bytes") << "account" << 0 << QByteArray() << false;
}

void ControllerReferencesTest::storeRefusesWhatItCannotKeep() {
    QFETCH(QString, folder);
    QFETCH(int, slot);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, stored);
    // The fetched column hides the method of the same name, hence this->folder().
    const QString target = folder == "account" ? this->folder() : QString();
    QCOMPARE(reference_slots::storeReferenceSlot(target, slot, bytes), stored);
    // The account's own folder is read back even in the row that stores to no folder, to show that
    // nothing landed there.
    const reference_slots::Loaded loaded = reference_slots::loadReferenceSlots(this->folder());
    // value() gives an empty string for an index past the end, which the slot 4 row relies on;
    // operator[] would be out of range there.
    QCOMPARE(loaded.references.value(slot).isEmpty(), !stored);
    if (stored)
        QCOMPARE(loaded.selected, slot); // storing a slot also selects it
}

// Slot 0 is selected and the error reads "prior" before each action. A filled slot clears the
// error, while an empty slot or a refused action leaves it.
void ControllerReferencesTest::referenceAction_data() {
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<bool>("signedIn"); // an account folder
    QTest::addColumn<QString>("busy");
    QTest::addColumn<int>("referenceIndex");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("referenceError");
    const QString notSaved = QStringLiteral("参考图选择未能保存，下次启动可能需要重新选择");
    QTest::newRow("a filled slot") << QVariant(2) << true << "" << 2 << ""
                                   << "";
    QTest::newRow("an empty slot keeps the reference error") << QVariant(3) << true << "" << 3 << ""
                                                             << "prior";
    QTest::newRow("signed out: selected, not saved") << QVariant(2) << false << "" << 2 << notSaved << "";
    QTest::newRow("index 4") << QVariant(4) << true << "" << 0 << ""
                             << "prior";
    QTest::newRow("index -1") << QVariant(-1) << true << "" << 0 << ""
                              << "prior";
    // The index is 0 whether the action ran or was ignored. The cleared error is what shows that
    // it ran and took slot 0.
    QTest::newRow("no index reads 0") << QVariant() << true << "" << 0 << ""
                                      << "";
    QTest::newRow("while a start prepares") << QVariant(2) << true << "preparing" << 0 << ""
                                            << "prior";
    QTest::newRow("while a switch is sent") << QVariant(2) << true << "switching" << 0 << ""
                                            << "prior";
}

void ControllerReferencesTest::referenceAction() {
    QFETCH(QVariant, index);
    QFETCH(bool, signedIn);
    QFETCH(QString, busy);
    QFETCH(int, referenceIndex);
    QFETCH(QString, status);
    QFETCH(QString, referenceError);
    fillSlots({0, 2}, 0);
    // The account is dropped only after fillSlots, which needs its folder. The controller's list
    // still holds the pictures, so slot 2 counts as filled while there is nowhere to save the
    // choice.
    if (!signedIn)
        access().referenceCache().setAccount(QString());
    access().setReferencePreparing(busy == "preparing");
    access().setSwitchInFlight(busy == "switching");
    access().setState("referenceError", "prior");
    QVariantMap args;
    if (index.isValid())
        args.insert("index", index);
    action("reference", args);
    QCOMPARE(state("referenceIndex").toInt(), referenceIndex);
    QCOMPARE(state("status").toString(), status);
    QCOMPARE(state("referenceError").toString(), referenceError);
    // Brings the folder back so that its selection file can be read. In the signed-out row the
    // state says 2, but the disk still has the 0 that fillSlots wrote.
    if (signedIn)
        access().referenceCache().setAccount(QStringLiteral("account-a"));
    QCOMPARE(reference_slots::loadReferenceSlots(folder()).selected,
             signedIn && referenceIndex == 2 ? 2 : 0); // slot 3 is empty: the stored choice reads back as 0
}

void ControllerReferencesTest::removeReference_data() {
    QTest::addColumn<QList<int>>("filled");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("remove");
    QTest::addColumn<QString>("liveState");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QString>("status"); // "": nothing happened
    const QString removed = QStringLiteral("参考图已删除");
    QTest::newRow("the selected slot 2 of 0 and 2") << QList<int>{0, 2} << 2 << 2 << "idle" << 0 << removed;
    QTest::newRow("another slot keeps the selection") << QList<int>{0, 2} << 2 << 0 << "idle" << 2 << removed;
    // With no filled slot left the selection goes to 0, although that slot is empty too.
    QTest::newRow("the only filled slot") << QList<int>{1} << 1 << 1 << "idle" << 0 << removed;
    QTest::newRow("an empty slot: nothing") << QList<int>{0} << 0 << 3 << "idle" << 0 << "";
    QTest::newRow("index 4: nothing") << QList<int>{0} << 0 << 4 << "idle" << 0 << "";
    // The refusal rests on the slot being selected while the session runs, not on the session
    // alone: the last row removes slot 0 in the same session.
    QTest::newRow("the slot in use during a session")
        << QList<int>{0, 2} << 2 << 2 << "running" << 2 << "请先停止 AI，再删除正在使用的参考图";
    QTest::newRow("another slot during a session") << QList<int>{0, 2} << 2 << 0 << "running" << 2 << removed;
}

void ControllerReferencesTest::removeReference() {
    QFETCH(QList<int>, filled);
    QFETCH(int, selected);
    QFETCH(int, remove);
    QFETCH(QString, liveState);
    QFETCH(int, selectedAfter);
    QFETCH(QString, status);
    fillSlots(filled, selected);
    const QStringList before = access().references();
    access().setState("liveState", liveState);
    access().setState("referenceError", "prior");
    action("removeReference", {{"index", remove}});
    QCOMPARE(state("status").toString(), status);
    QCOMPARE(state("referenceIndex").toInt(), selectedAfter);
    // A non-empty status doesn't prove a removal, since the refusal during a session sets one as
    // well, so the exact text decides what is expected below.
    const bool done = status == QStringLiteral("参考图已删除");
    QStringList expected = before;
    if (done)
        expected[remove] = QString();
    QCOMPARE(access().references(), expected);
    // The controller holds the list both as its own member and in the state map, and a removal has
    // to change the two together.
    QCOMPARE(state("references").toStringList(), expected);
    QCOMPARE(state("referenceError").toString(), done ? QString() : QStringLiteral("prior"));
    const reference_slots::Loaded loaded = reference_slots::loadReferenceSlots(folder());
    QCOMPARE(loaded.references, expected); // the files follow the slots
    QCOMPARE(loaded.selected, selectedAfter);
}

// A removal touches the slot's file and the selection file. If the second can't be written, the
// picture, the list entry and the index must all be as they were before.
void ControllerReferencesTest::failedSelectionWriteRestoresTheSlot() {
    fillSlots({0, 2}, 2);
    const QByteArray slotBytes = test_images::solidJpeg(kColours[2]);
    // The file has to go first, because mkpath can't make a folder where a file of that name
    // exists.
    QVERIFY(QFile::remove(folder() + "/selection.json"));
    QVERIFY(QDir().mkpath(folder() + "/selection.json")); // a folder in its place: the write fails
    action("removeReference", {{"index", 2}});
    QCOMPARE(state("status").toString(), QStringLiteral("参考图删除未完成，请检查本机文件权限后重试"));
    QCOMPARE(state("referenceIndex").toInt(), 2);
    QVERIFY(!access().references().value(2).isEmpty());
    QFile restored(folder() + "/slot2.jpg");
    QVERIFY(restored.open(QIODevice::ReadOnly));
    QCOMPARE(restored.readAll(), slotBytes);
    // The mask keeps the owner, group and other bits and drops Qt's separate bits for the current
    // user. A file only its owner can read and write gives 0x6600 & 0x7077 = 0x6000 and passes;
    // one that all may read gives 0x6044 and fails. The restored picture must be as private as
    // that.
    QCOMPARE(restored.permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void ControllerReferencesTest::accountReferencesLoadIntoTheState() {
    fillSlots({1, 3}, 3);
    // The list and index are cleared in memory, so what is compared below can only have come from
    // the disk.
    access().setReferences(QStringList(4, QString()));
    access().setState("referenceIndex", 0);
    access().loadAccountReferences();
    const QStringList expected{
        QString(), reference_slots::referenceDataUrl(test_images::solidJpeg(kColours[1])), QString(),
        reference_slots::referenceDataUrl(test_images::solidJpeg(kColours[3]))};
    QCOMPARE(access().references(), expected);
    QCOMPARE(state("references").toStringList(), expected);
    QCOMPARE(state("referenceIndex").toInt(), 3);

    // init emptied the base folder and nothing was stored for this account, so it loads four empty
    // slots and index 0, replacing the pictures of the account before.
    access().referenceCache().setAccount(QStringLiteral("account-b")); // another account sees none of them
    access().loadAccountReferences();
    QCOMPARE(state("references").toStringList(), QStringList(4, QString()));
    QCOMPARE(state("referenceIndex").toInt(), 0);
    access().referenceCache().setAccount(QString()); // signed out: nothing
    access().loadAccountReferences();
    QCOMPARE(access().references(), QStringList(4, QString()));
}

// The busy rows stay idle so that the named flag alone can cause the refusal. Of the live states,
// idle and running let the mode change; connecting and settling don't.
void ControllerReferencesTest::modeAction_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("liveState");
    QTest::addColumn<QString>("busy");
    QTest::addColumn<bool>("written");
    for (const char* mode :
         {"subject_replacement", "virtual_tryon", "background_replacement", "style_transfer"})
        QTest::addRow("%s while idle", mode) << mode << "idle"
                                             << "" << true;
    QTest::newRow("while running") << "style_transfer"
                                   << "running"
                                   << "" << true;
    QTest::newRow("while connecting") << "style_transfer"
                                      << "connecting"
                                      << "" << false;
    QTest::newRow("while settling") << "style_transfer"
                                    << "settling"
                                    << "" << false;
    // Mode names are matched with their case, so this spelling is refused like any unknown word.
    QTest::newRow("not one of the four") << "Style_Transfer"
                                         << "idle"
                                         << "" << false;
    QTest::newRow("empty") << ""
                           << "idle"
                           << "" << false;
    QTest::newRow("while a switch is sent") << "style_transfer"
                                            << "idle"
                                            << "switching" << false;
    QTest::newRow("while a start prepares") << "style_transfer"
                                            << "idle"
                                            << "preparing" << false;
    QTest::newRow("while quitting") << "style_transfer"
                                    << "idle"
                                    << "quitting" << false;
}

void ControllerReferencesTest::modeAction() {
    QFETCH(QString, mode);
    QFETCH(QString, liveState);
    QFETCH(QString, busy);
    QFETCH(bool, written);
    // The refused rows ask for something other than this starting mode, so a value let through by
    // mistake would show in the comparison.
    access().setState("mode", "virtual_tryon");
    access().setState("liveState", liveState);
    access().setSwitchInFlight(busy == "switching");
    access().setReferencePreparing(busy == "preparing");
    access().setQuitRequested(busy == "quitting");
    action("mode", {{"mode", mode}});
    QCOMPARE(state("mode").toString(), written ? mode : QStringLiteral("virtual_tryon"));
}

// The Q_OBJECT class is defined in this source file, so the generated .moc must be included after
// it; without that the class's meta-object code would be missing when linking.
QTEST_MAIN(ControllerReferencesTest)
#include "controller_references_test.moc"
