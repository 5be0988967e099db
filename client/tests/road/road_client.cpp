#include "road_client.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

const QString kChooserTitle = QStringLiteral("选择参考图片");

QString screenshotFolder() {
    const QString folder = qEnvironmentVariable("ZOLTE_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

int remaining(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

} // namespace

bool saveReferencePicture(const QString& path) {
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    QPainter painter(&picture);
    painter.fillRect(160, 120, 320, 240, QColor(250, 200, 60));
    painter.end();
    return picture.save(path);
}

RoadClient::RoadClient(QString topic)
    : m_topic(std::move(topic))
    , m_x(XSession::Options{{1440, 900}, true}) {
    m_home.setLanguage(QStringLiteral("zh-Hans"));
}

bool RoadClient::openSignedOut(const QProcessEnvironment& extra) {
    m_run = std::make_unique<ClientRun>(m_x, m_home, QStringList(), m_items.environment(extra));
    if (!m_run->start() || !m_run->waitForWindow(kWaitMs)) {
        qWarning().noquote() << "no window:" << m_run->describe();
        return false;
    }
    return m_items.waitFor(QStringLiteral("loginIdentifier"), kWaitMs).has_value();
}

bool RoadClient::signIn(const QString& address, const QString& password) {
    if (!enter(QStringLiteral("loginIdentifier"), address) ||
        !enter(QStringLiteral("loginPassword"), password))
        return false;
    m_x.key(QStringLiteral("Return"));
    return m_items.waitGone(QStringLiteral("loginPage"), kWaitMs);
}

quint64 RoadClient::chooser() const {
    return m_x
        .tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), kChooserTitle})
        .section(QLatin1Char('\n'), 0, 0)
        .toULongLong();
}

bool RoadClient::pickReference(const QString& path) {
    if (!click(QStringLiteral("referenceSlot0"), [&] { return chooser() != 0; }))
        return false;
    // The chooser is a window of its own, whose file name field has the focus while the window has it.
    QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        const quint64 dialog = chooser();
        if (dialog == 0)
            return true;
        const QString window = QString::number(dialog);
        m_x.tool(QStringLiteral("xdotool"),
                 {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        if (m_x.tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}) != window)
            continue;
        // The chooser has the keyboard: what is typed reaches it, and a path it does not take is its fault.
        m_x.key(QStringLiteral("ctrl+a"));
        m_x.key(QStringLiteral("BackSpace"));
        m_hands.type(path);
        m_x.key(QStringLiteral("Return"));
        if (waitUntil([&] { return chooser() == 0; }, remaining(deadline)))
            return true;
        qWarning().noquote() << "the chooser had the keyboard and did not take" << path;
        return false;
    }
    return false;
}

bool RoadClient::startAi() {
    return waitForButton(kStartText, kWaitMs) &&
           click(QStringLiteral("startLiveButton"), [&] { return buttonLeft(kStartText); }) &&
           waitForButton(kStopText, kSessionWaitMs);
}

bool RoadClient::buttonLeft(const QString& text) const {
    const QString now = m_items.text(QStringLiteral("startLiveButton"));
    return !now.isEmpty() && now != text;
}

bool RoadClient::waitForButton(const QString& text, int timeoutMs) {
    return m_items.waitForText(QStringLiteral("startLiveButton"), text, timeoutMs);
}

// The tour's card follows its target while the page settles, and on a loaded machine the map may still
// show the button where it was: a click beside it leaves the tour, and a person clicks again. A click the
// map, counting it, shows on the button is the client's to act on: one the tour did not take fails.
bool RoadClient::skipTheTour() {
    const QString skip = QStringLiteral("tourSkip");
    const auto gone = [&] { return !m_items.item(QStringLiteral("guideOverlay")); };
    if (!m_items.waitFor(skip, kWaitMs))
        return false;
    for (int attempt = 0; attempt < kTourSkipClicks; ++attempt) {
        const int before = m_items.clicks().count;
        // The map that counts the click was made after it: it shows what the click did.
        if (!m_hands.click(skip, [&] { return gone() || m_items.clicks().count > before; }))
            return false;
        if (gone())
            return true;
        const QPoint at = m_items.clicks().last;
        const std::optional<QRect> place = m_items.item(skip);
        if (place && place->contains(at)) {
            qWarning().noquote() << "the click on" << skip << "landed on it, and the tour did not go";
            return false;
        }
        qWarning() << "the click on" << skip << "landed at" << at << "beside it" << place.value_or(QRect())
                   << ": once more";
    }
    return gone();
}

void RoadClient::screenshot(const QString& name) const {
    m_x.screenshot(screenshotFolder() + QStringLiteral("/road-%1-%2.png").arg(m_topic, name));
}

int RoadClient::closeWindow() {
    if (!click(QStringLiteral("windowClose"), [&] { return !m_run->running(); }))
        return -1;
    const int code = m_run->waitForExit(kWaitMs);
    if (code != 0)
        screenshot(QStringLiteral("not-closed"));
    return code;
}

bool RoadClient::loadsLibrary(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(run().pid()));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
