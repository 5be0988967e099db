#pragma once

#include "support/client_run.h"
#include "support/hands.h"
#include "support/item_map.h"
#include "support/x_session.h"

#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <memory>

// The reference picture the road tests pick (a blue field with a yellow box), saved at `path`.
[[nodiscard]] bool saveReferencePicture(const QString& path);

// The shipped ZolteClient as a person meets it: a display of its own (Xvfb, openbox), a home of its own
// with the Chinese interface, driven with the pointer and the keyboard (xdotool) at the places of the
// test build's item map, each action seen to take before the next (Hands). Screenshots go to
// ZOLTE_SCREENSHOT_DIR as "road-<topic>-<name>.png".
class RoadClient {
public:
    explicit RoadClient(QString topic);

    [[nodiscard]] bool ready() const { return m_x.ready(); }
    [[nodiscard]] QString problem() const { return m_x.problem(); }
    // Starts the client and waits for its sign-in page.
    [[nodiscard]] bool openSignedOut(const QProcessEnvironment& extra = {});
    // Address, password, Enter; then the page after the sign-in.
    [[nodiscard]] bool signIn(const QString& address, const QString& password);
    // Clicks an item by its name until `took` says the click took (a form changed, a panel came); true
    // at once when it already says so.
    [[nodiscard]] bool click(const QString& name, const std::function<bool()>& took) const {
        return m_hands.click(name, took);
    }
    // Double-clicks an item by its name until `took` says the double click took.
    [[nodiscard]] bool doubleClick(const QString& name, const std::function<bool()>& took) const {
        return m_hands.click(name, took, 2);
    }
    // Clicks a choice (a box, a card, a channel) until it is made.
    [[nodiscard]] bool choose(const QString& name) const { return m_hands.choose(name); }
    // Puts `text` into a field: focuses it, empties it, types, and sees it hold the text.
    [[nodiscard]] bool enter(const QString& name, const QString& text) const {
        return m_hands.enter(name, text);
    }
    // Picks the image in the reference slot's file dialog (its file name field), as a person types a path.
    [[nodiscard]] bool pickReference(const QString& path);
    // Starts the AI; true once the client says it runs.
    [[nodiscard]] bool startAi();
    // Waits until the start button says `text` (the session's state as the person sees it).
    [[nodiscard]] bool waitForButton(const QString& text, int timeoutMs);
    // Whether the start button shows and says something else than `text`: a click on it took.
    [[nodiscard]] bool buttonLeft(const QString& text) const;
    // A new account is shown the tour of the live page: skipped, as a person in a hurry does.
    [[nodiscard]] bool skipTheTour();
    void screenshot(const QString& name) const;
    // Closes the window by its close button; the client's exit code (-1 when it did not end in time).
    [[nodiscard]] int closeWindow();

    [[nodiscard]] XSession& x() { return m_x; }
    [[nodiscard]] const ClientHome& home() const { return m_home; }
    [[nodiscard]] const ItemMap& items() const { return m_items; }
    [[nodiscard]] ClientRun& run() { return *m_run; }
    // Whether a library whose file name contains `name` is loaded into the running client.
    [[nodiscard]] bool loadsLibrary(const QByteArray& name);
    [[nodiscard]] QString describe() { return m_run ? m_run->describe() : m_x.problem(); }

    static constexpr int kWaitMs = Hands::kWaitMs;
    static constexpr int kSessionWaitMs = 45000;
    // Clicks a person gives the tour's skip button when the first lands beside it.
    static constexpr int kTourSkipClicks = 3;
    // The start button's text in each state of the session.
    static inline const QString kStartText = QStringLiteral("开始 AI 创作");
    static inline const QString kStopText = QStringLiteral("停止 AI 创作");
    static inline const QString kSettlingText = QStringLiteral("等待核账");

private:
    // The chooser's window, once it is open (0 when it is not).
    [[nodiscard]] quint64 chooser() const;

    QString m_topic;
    XSession m_x;
    ClientHome m_home;
    ItemMap m_items;
    Hands m_hands{m_x, m_items};
    std::unique_ptr<ClientRun> m_run;
};
