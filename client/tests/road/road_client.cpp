#include "road_client.h"

#include <QDir>
#include <QFile>

namespace {

QString screenshotFolder() {
    const QString folder = qEnvironmentVariable("ZOLTE_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

} // namespace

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
    if (!clickAndType(QStringLiteral("loginIdentifier"), address) ||
        !clickAndType(QStringLiteral("loginPassword"), password))
        return false;
    m_x.key(QStringLiteral("Return"));
    return m_items.waitGone(QStringLiteral("loginPage"), kWaitMs);
}

bool RoadClient::click(const QString& name) {
    const std::optional<QRect> place = m_items.waitFor(name, kWaitMs);
    if (!place)
        return false;
    m_x.click(place->center());
    return true;
}

void RoadClient::type(const QString& text) const {
    m_x.tool(QStringLiteral("xdotool"),
             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool RoadClient::clickAndType(const QString& name, const QString& text) {
    if (!click(name))
        return false;
    type(text);
    return true;
}

bool RoadClient::pickReference(const QString& path) {
    if (!click(QStringLiteral("referenceSlot0")))
        return false;
    // The chooser is a window of its own; its file name field has the focus.
    const QStringList search{QStringLiteral("search"), QStringLiteral("--name"),
                             QStringLiteral("选择参考图片")};
    const QStringList syncSearch =
        QStringList{QStringLiteral("search"), QStringLiteral("--sync")} + search.mid(1);
    const QString dialog = m_x.tool(QStringLiteral("xdotool"), syncSearch).section(QLatin1Char('\n'), 0, 0);
    if (dialog.isEmpty())
        return false;
    m_x.tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    type(path);
    m_x.key(QStringLiteral("Return"));
    return waitUntil([&] { return m_x.tool(QStringLiteral("xdotool"), search).isEmpty(); }, kWaitMs);
}

bool RoadClient::startAi() {
    return waitForButton(kStartText, kWaitMs) && click(QStringLiteral("startLiveButton")) &&
           waitForButton(kStopText, kSessionWaitMs);
}

bool RoadClient::waitForButton(const QString& text, int timeoutMs) {
    return m_items.waitForText(QStringLiteral("startLiveButton"), text, timeoutMs);
}

bool RoadClient::skipTheTour() {
    // The coachmark may still be moving to its first place when the pointer comes: a person clicks again.
    if (!m_items.waitFor(QStringLiteral("tourSkip"), 5000))
        return false;
    return waitUntil(
        [&] {
            const std::optional<QRect> skip = m_items.item(QStringLiteral("tourSkip"));
            if (skip)
                m_x.click(skip->center());
            return m_items.waitGone(QStringLiteral("guideOverlay"), 2000);
        },
        kWaitMs);
}

void RoadClient::screenshot(const QString& name) const {
    m_x.screenshot(screenshotFolder() + QStringLiteral("/road-%1-%2.png").arg(m_topic, name));
}

int RoadClient::closeWindow() {
    if (!click(QStringLiteral("windowClose")))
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
