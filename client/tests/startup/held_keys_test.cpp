// A held Return, Enter or Space reaches the windows as one press: the repeats as Windows sends them
// (marked presses) and as X11 sends them (a release and a press with one timestamp, marked or not), while
// taps, quick or not, all reach them.
#include "startup/held_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

namespace {

// Counts the key events that reach it, presses as "P", releases as "R".
class KeyLog : public QWindow {
public:
    QString seen;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        seen += QLatin1Char('P');
        event->accept();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        seen += QLatin1Char('R');
        event->accept();
    }
};

// One key event: pressed or released, at a time in ms, marked as a repeat or not.
struct Sent {
    bool press;
    quint64 at;
    bool marked = false;
};

void send(QWindow& window, int key, const Sent& sent) {
    QKeyEvent event(sent.press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, QString(),
                    sent.marked);
    event.setTimestamp(sent.at);
    QCoreApplication::sendEvent(&window, &event);
}

// A key pressed at `at`, held with `pairs` repeats 500 ms on and 40 ms apart (each a release and a press
// with one timestamp, marked as X11 marks them when `marked`), released 20 ms after the last.
QList<Sent> held(quint64 at, int pairs, bool marked) {
    QList<Sent> events{{true, at}};
    quint64 repeatAt = at + 500;
    for (int pair = 0; pair < pairs; ++pair, repeatAt += 40) {
        events.append({false, repeatAt, marked});
        events.append({true, repeatAt, marked});
    }
    events.append({false, repeatAt + 20});
    return events;
}

} // namespace

Q_DECLARE_METATYPE(QList<Sent>)

class HeldKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { startup::installHeldKeys(); }

    void reachesTheWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<Sent>>("events");
        QTest::addColumn<QString>("seen");
        const QList<Sent> unmarked = held(1000, 6, false);
        const QList<Sent> marked = held(1000, 6, true);
        QList<Sent> mixed = held(1000, 6, false);
        for (int i = 1; i < mixed.size() - 1; i += 4) {
            mixed[i].marked = true;
            mixed[i + 1].marked = true;
        }
        for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            const QByteArray name = QTest::toString(QKeySequence(key).toString());
            QTest::addRow("%s held, repeats unmarked", name.constData()) << key << unmarked << "PRRRRRRR";
            QTest::addRow("%s held, repeats marked", name.constData()) << key << marked << "PR";
            QTest::addRow("%s held, some repeats marked", name.constData()) << key << mixed << "PRRRR";
            QTest::addRow("%s held twice", name.constData())
                << key << unmarked + held(5000, 3, false) << "PRRRRRRRPRRRR";
        }
        QTest::newRow("Windows' repeats: marked presses")
            << int(Qt::Key_Space)
            << QList<Sent>{{true, 10}, {true, 510, true}, {true, 550, true}, {false, 560}} << "PR";
        QTest::newRow("quick taps, each its own")
            << int(Qt::Key_Space) << QList<Sent>{{true, 10}, {false, 60}, {true, 90}, {false, 130}} << "PRPR";
        // Taps sent by a program may take no time at all: a tap's release and the next press share one.
        QTest::newRow("taps at one instant, each its own")
            << int(Qt::Key_Return)
            << QList<Sent>{{true, 10}, {false, 10}, {true, 10}, {false, 10}, {true, 10}} << "PRPRP";
        QTest::newRow("a long tap, then a tap a moment later")
            << int(Qt::Key_Space) << QList<Sent>{{true, 10}, {false, 900}, {true, 901}} << "PRP";
        QTest::newRow("another key repeats as it comes")
            << int(Qt::Key_Down) << held(1000, 2, false) + held(2000, 1, true) << "PRPRPRPRPR";
    }

    void reachesTheWindow() {
        QFETCH(int, key);
        QFETCH(QList<Sent>, events);
        QFETCH(QString, seen);
        KeyLog window;
        for (const Sent& sent : events)
            send(window, key, sent);
        QCOMPARE(window.seen, seen);
    }

    // A pointer's events between, at the same instant, change nothing.
    void pointerBetweenChangesNothing() {
        KeyLog window;
        send(window, Qt::Key_Space, {true, 100});
        send(window, Qt::Key_Space, {false, 700});
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        click.setTimestamp(701);
        QCoreApplication::sendEvent(&window, &click);
        send(window, Qt::Key_Space, {true, 701});
        QCOMPARE(window.seen, QStringLiteral("PRP"));
    }
};

QTEST_MAIN(HeldKeysTest)
#include "held_keys_test.moc"
