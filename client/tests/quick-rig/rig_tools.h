#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QTranslator>
#include <QUrl>
#include <QVariantMap>

class QQmlComponent;
class QQmlEngine;
class StandinServer;

// The context property `rig`: what Quick Tests need beyond the controller's fake. Switches the English
// catalogue on and off, lists visible texts left in an Asian script, saves screenshots, creates a
// component with some context properties replaced (for example `interfaceLanguage` by
// `failingLanguage`), records URLs the interface opens in the browser, and forgets finished guides.
class RigTools : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* failingLanguage READ failingLanguage CONSTANT)
    Q_PROPERTY(QStringList openedUrls READ openedUrls NOTIFY openedUrlsChanged)
    // The part of a long test file this run takes ("ZOLTE_QML_PART", set by ctest for a file split into
    // parts that run side by side); empty: the whole file.
    Q_PROPERTY(QString part READ part CONSTANT)

public:
    RigTools(QQmlEngine* engine, QObject* failingLanguage, QString guideSettingsPath,
             QObject* parent = nullptr);
    ~RigTools() override;

    [[nodiscard]] QObject* failingLanguage() const { return m_failingLanguage; }
    [[nodiscard]] QStringList openedUrls() const { return m_openedUrls; }
    [[nodiscard]] QString part() const { return qEnvironmentVariable("ZOLTE_QML_PART"); }

    // "en" installs the English catalogue, anything else shows the Simplified Chinese sources (and gives
    // back the stored language `useLanguage` replaced); every qsTranslate binding is evaluated again.
    Q_INVOKABLE void useCatalogue(const QString& code);
    // Runs the interface in `code` ("zh-Hans", "zh-Hant", "en", "ja", "ko") as a program started in it
    // does: the context property `interfaceLanguage` becomes an InterfaceLanguage for that language
    // (its catalogues, locale and fonts); "zh-Hans" gives back the stored one.
    Q_INVOKABLE void useLanguage(const QString& code);
    // The family the program's start-up prepares for the interface in `code`.
    Q_INVOKABLE QString startUpFontFamily(const QString& code) const;
    // `name Type "text" why` for each visible Text under `root` (an item or a window) that does not
    // show its whole text: `truncated` (elided or out of lines), or painted partly outside an ancestor
    // that clips (the window included). A scrolling view clips only across its scroll direction; a
    // text clipped away whole is not shown and not listed. `elidable` holds beginnings of the object
    // names of texts (their own or their parent's) that may elide by design.
    Q_INVOKABLE QStringList cutTexts(QObject* root, const QStringList& elidable = {}) const;
    // `name Type "text" why` for each layout fault under `root` (an item or a window) that leaves texts
    // whole but still shows wrong: painted past a card's or a control's box, overlapping another item
    // of its row, or broken inside a word or between a figure and its unit (fit_faults.h).
    Q_INVOKABLE QStringList layoutFaults(QObject* root) const;
    // `name Type "text" why` for each button or heading under `root` whose text reads as no label of a
    // program (fit_faults.h).
    Q_INVOKABLE QStringList labelFaults(QObject* root) const;
    // `name Type "text" why` for each text under `root` meant to be struck through whose strike the window
    // does not draw (strike_faults.h).
    Q_INVOKABLE QStringList unstruckTexts(QObject* root) const;
    // `name Type "text" why` for each text under `root` that a vertically scrolling view shows with one
    // of its lines cut through at the edge of what it shows, and each control it shows cut there.
    Q_INVOKABLE QStringList linesCutByScrolling(QObject* root) const;
    // `name Type "text" why` for each line or control that a scrolling view under `root` hides below
    // what it shows though it would fit whole in the view's room (scroll_faults.h).
    Q_INVOKABLE QStringList blankStripsInScrolling(QObject* root) const;
    // `name Type "text" why` for each line or control that a scrolling view under `root` shows under its
    // scroll bar (scroll_faults.h).
    Q_INVOKABLE QStringList underScrollBars(QObject* root) const;
    // `name Type "text" why` for each line or control lying half or more in the room of a scrolling view
    // under `root` of which the window, drawn now, shows nothing there (scroll_faults.h).
    Q_INVOKABLE QStringList undrawnInScrollingRooms(QObject* root) const;
    // The views under `root` that scroll vertically (Flickables), for a test to turn the wheel over.
    Q_INVOKABLE QList<QObject*> scrollingViews(QObject* root) const;
    // Where everything shown under `root` sits, and how a later snapshot differs from a fresh one
    // (layout_snapshot.h).
    Q_INVOKABLE QStringList layoutSnapshot(QObject* root) const;
    Q_INVOKABLE QStringList layoutDifferences(const QStringList& fresh, const QStringList& now) const;
    // "objectName or type: text" for each visible text or placeholder under `root` (an item or a window)
    // that holds Chinese, Japanese or Korean characters once every `allowed` fragment is taken out.
    Q_INVOKABLE QStringList untranslatedTexts(QObject* root, const QStringList& allowed = {}) const;
    // What `window` (or an item's window) shows now, and the pixels of the band round `box` (in the window)
    // that differ clearly between two such pictures (focus_pictures.h): 3 pixels within its edge to 6
    // beyond, by a quarter of a channel's range.
    Q_INVOKABLE QImage grabWindow(QObject* window) const;
    Q_INVOKABLE int changedAround(const QImage& one, const QImage& other, const QRectF& box) const;
    // A JPEG of one colour as the controller publishes a reference image: "data:image/jpeg;base64,...".
    Q_INVOKABLE QString jpegDataUrl(int width, int height) const;
    // Saves what `window` (or an item's window) shows as <screenshot folder>/<name>.png; the path.
    Q_INVOKABLE QString saveScreenshot(QObject* window, const QString& name) const;
    // Waits until the window of `window` (a window or an item) has no polish left, so every layout
    // has placed its items; false after 5 s.
    Q_INVOKABLE bool waitForPolish(QObject* window) const;
    Q_INVOKABLE QObject* createInContext(QQmlComponent* component, const QVariantMap& contextProperties);
    Q_INVOKABLE void clearOpenedUrls();
    Q_INVOKABLE void resetGuides();
    // Makes one of the settings files the interface writes ("client": the client's settings, where the
    // interface language is kept; "login": the sign-in preferences) one that cannot be written, or
    // restores it with its content. False for another name or when the file system refuses.
    Q_INVOKABLE bool setSettingsWritable(const QString& which, bool writable);
    // Replaces a context property of the engine's root context; the value it had.
    Q_INVOKABLE QVariant setRootContextProperty(const QString& name, const QVariant& value);
    // Starts the local service stand-in on 127.0.0.1:443 and 127.0.0.2:443, where the client's two routes
    // lead (false when it cannot listen or the build has no local service). `serviceContacts` counts the
    // TLS connections begun and the requests received on one of the two addresses.
    Q_INVOKABLE bool startLocalService();
    Q_INVOKABLE int serviceContacts(const QString& address) const;

public slots:
    // Handler of the https and http schemes while the rig runs.
    void openUrl(const QUrl& url);

signals:
    void openedUrlsChanged();

private:
    QQmlEngine* m_engine;
    QObject* m_failingLanguage;
    QString m_guideSettingsPath;
    QTranslator m_english;
    bool m_englishInstalled = false;
    QObject* m_storedLanguage = nullptr;
    QObject* m_replacedLanguage = nullptr;
    QStringList m_openedUrls;
    QHash<QString, StandinServer*> m_services;
};
