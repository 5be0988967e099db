/*
 * Checks that a finished guide is remembered per account identifier, either in a settings store
 * that later instances read or, in in-memory mode, inside one instance alone. Most tests finish a
 * guide through one object and ask another, so the answer has to travel through the store.
 */
#include "preferences/guide_preferences.h"
#include "support/test_environment.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class GuidePreferencesTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { isolateUserFolders(); }

private slots:
    // Prefix and hash are pinned letter by letter, because a change to either would leave keys
    // already stored unfindable.
    void keyIsTheHashOfTheIdentifier() {
        QCOMPARE(GuidePreferences::key(QStringLiteral("abc")),
                 QStringLiteral("guide/v1/ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }

    void emptyIdentifierCountsAsSeenAndIsNeverStored() {
        QTemporaryDir folder;
        const QString path = folder.filePath("guides.ini");
        GuidePreferences guides(false, path);
        QVERIFY(guides.seen(QString()));
        guides.finish(QString());
        // QSettings objects on the same file share their data within a process, so a key written
        // by finish would show here at once.
        QVERIFY(QSettings(path, QSettings::IniFormat).allKeys().isEmpty());
    }

    void finishedGuideIsSeenByTheNextInstance_data() {
        QTest::addColumn<bool>("defaultStore");
        QTest::newRow("INI file") << false;
        QTest::newRow("default store") << true;
    }

    void finishedGuideIsSeenByTheNextInstance() {
        QFETCH(bool, defaultStore);
        QTemporaryDir folder;
        // The empty path selects the default store.
        const QString path = defaultStore ? QString() : folder.filePath("guides.ini");
        QVERIFY(!GuidePreferences(false, path).seen(QStringLiteral("account-1")));
        GuidePreferences(false, path).finish(QStringLiteral("account-1"));

        const GuidePreferences later(false, path);
        QVERIFY(later.seen(QStringLiteral("account-1")));
        QVERIFY(!later.seen(QStringLiteral("account-2")));
        // Identifiers are case-sensitive: finishing account-1 says nothing about Account-1.
        QVERIFY(!later.seen(QStringLiteral("Account-1")));
    }

    void inMemoryModeKeepsItsOwnSet() {
        QTemporaryDir folder;
        const QString path = folder.filePath("guides.ini");
        GuidePreferences guides(true, path);
        guides.finish(QStringLiteral("account-1"));
        QVERIFY(guides.seen(QStringLiteral("account-1")));
        QVERIFY(!guides.seen(QStringLiteral("account-2")));
        // The in-memory instance was given this path too, yet must leave nothing in it.
        QVERIFY(!GuidePreferences(false, path).seen(QStringLiteral("account-1")));
    }
};

QTEST_GUILESS_MAIN(GuidePreferencesTest)
#include "guide_preferences_test.moc"
