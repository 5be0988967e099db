// Start-up benchmark of ZolteClient: starts the shipped client on a private Xvfb display several times
// and measures the time from the start of the process to its first drawn frame (the first time its
// window shows anything but the black screen behind it) and its resident memory 3 s later. The same
// figures for a minimal Qt Quick window (same software renderer) are measured in the same run, round by
// round in turn, and the client's figures are given as ratios to them. Of the resident memory, the parts
// in anonymous memory (heaps) and in font files are given too.
//
// Run it in a private network namespace, as the client's camera server binds port 3247:
//   unshare -n sh -c 'ip link set lo up && build/linux/bin/zolte-client-startup-bench --rounds 10'
// With --compare-client PROGRAM, another build's client is measured in the same rounds too.
// Last it counts the objects one start of the client makes until its first frame.
#include "bench_command_line.h"
#include "bench_figures.h"
#include "bench_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr int kSettleMs = 3000;
constexpr int kFrameLimitMs = 30000;

struct Sample {
    double firstFrameMs = 0;
    double residentMiB = 0;
    double anonymousMiB = 0;
    double fontFilesMiB = 0;
};

// A private X server with a black screen behind every window.
class XServer {
public:
    XServer() {
        m_process.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-br"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1920x1080x24")});
        m_process.waitForStarted();
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        m_display = QLatin1Char(':') + QString::fromLatin1(m_process.readLine()).trimmed();
        m_connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    }
    ~XServer() {
        if (m_connection)
            xcb_disconnect(m_connection);
        m_process.terminate();
        m_process.waitForFinished();
    }
    [[nodiscard]] bool ready() const { return m_connection && !xcb_connection_has_error(m_connection); }
    [[nodiscard]] QString display() const { return m_display; }

    // True once a mapped top-level window of the process shows a pixel that is not black.
    bool drawn(qint64 pid) {
        xcb_window_t window = windowOf(pid);
        if (!window)
            return false;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_connection, xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 64, 64, ~0u),
            nullptr);
        bool painted = false;
        if (image) {
            const uint8_t* data = xcb_get_image_data(image);
            const int length = xcb_get_image_data_length(image);
            painted = std::any_of(data, data + length, [](uint8_t byte) { return byte != 0; });
            std::free(image);
        }
        return painted;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    }

    xcb_window_t windowOf(qint64 pid) {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr);
        xcb_window_t found = 0;
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!viewable)
                continue;
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            if (property && xcb_get_property_value_length(property) == 4 &&
                *static_cast<uint32_t*>(xcb_get_property_value(property)) == static_cast<uint32_t>(pid))
                found = children[i];
            std::free(property);
        }
        std::free(tree);
        return found;
    }

    QProcess m_process;
    QString m_display;
    xcb_connection_t* m_connection = nullptr;
};

// The environment of a fresh user in `home` on the display.
QProcessEnvironment freshUser(const XServer& x, const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.display());
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QLatin1String(name), home.filePath(QLatin1String(name)));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // Named objects of its own: a client of someone else on this machine would make this one a later
    // instance, which ends at once.
    environment.insert(QStringLiteral("ZOLTE_IPC_DIR"), home.path());
    return environment;
}

// One start of `program` as a fresh user on the display: first frame and memory, or nothing on failure.
std::optional<Sample> measure(XServer& x, const QString& program) {
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(freshUser(x, home));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted())
        return std::nullopt;
    Sample sample;
    while (!x.drawn(process.processId())) {
        if (clock.elapsed() > kFrameLimitMs || process.state() != QProcess::Running)
            return std::nullopt;
        QThread::usleep(500);
    }
    sample.firstFrameMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QThread::msleep(kSettleMs);
    sample.residentMiB = bench::residentMiB(process.processId());
    sample.anonymousMiB = bench::statusMiB(process.processId(), "RssAnon:");
    for (const char* fontFile : {".ttf", ".ttc", ".otf"})
        sample.fontFilesMiB += bench::residentMiBOfMappings(process.processId(), fontFile);
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return sample;
}

// The object count of one start (the counting program prints its own line), or an empty text.
QByteArray objectsAtStart(const XServer& x) {
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(freshUser(x, home));
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral(ZOLTE_START_OBJECTS_PROGRAM), {});
    if (!process.waitForFinished(kFrameLimitMs + 5000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return process.readAllStandardOutput().trimmed();
}

// The samples of one program over the rounds.
struct Series {
    QString name;
    QString program;
    std::vector<Sample> samples;

    [[nodiscard]] std::vector<double> figures(double Sample::*figure) const {
        std::vector<double> values;
        for (const Sample& sample : samples)
            values.push_back(sample.*figure);
        return values;
    }
};

void printRow(const char* what, const Series& program, const Series& baseline, double Sample::*figure,
              const char* unit) {
    const std::vector<double> mine = program.figures(figure);
    const std::vector<double> base = baseline.figures(figure);
    std::printf("%-22s %s min %8.1f median %8.1f %s | %s min %8.1f median %8.1f %s | "
                "ratio min %.2f median %.2f\n",
                what, qPrintable(program.name), bench::minimum(mine), bench::median(mine), unit,
                qPrintable(baseline.name), bench::minimum(base), bench::median(base), unit,
                bench::minimum(mine) / bench::minimum(base), bench::median(mine) / bench::median(base));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QCommandLineOption compareClient(
        QStringLiteral("compare-client"),
        QStringLiteral("Measures another build's client in the same rounds too."), QStringLiteral("program"));
    bench::CommandLine commandLine(
        QStringLiteral("Start to first frame and resident memory of ZolteClient, against a minimal Qt Quick "
                       "window, on a private display. Run it in a network of its own:\n"
                       "  unshare -n sh -c 'ip link set lo up && zolte-client-startup-bench --rounds 10'"),
        10, {compareClient});
    if (const std::optional<int> exitCode = commandLine.read(QCoreApplication::arguments()))
        return *exitCode;
    bench::runGuarded();
    const int rounds = commandLine.rounds();

    XServer x;
    if (!x.ready()) {
        std::fprintf(stderr, "no private X server (Xvfb)\n");
        return 1;
    }
    Series baseline{QStringLiteral("minimal window"), QStringLiteral(ZOLTE_MINIMAL_WINDOW_PROGRAM), {}};
    std::vector<Series> clients{{QStringLiteral("client"), QStringLiteral(ZOLTE_CLIENT_PROGRAM), {}}};
    // Another build's client, measured in the same rounds on the same display.
    if (commandLine.isSet(compareClient))
        clients.push_back({QStringLiteral("compared client"), commandLine.value(compareClient), {}});
    std::printf("%d rounds on %s, software scene graph\n", rounds, qPrintable(x.display()));
    for (const Series& client : clients)
        std::printf("%s: %s\n", qPrintable(client.name), qPrintable(client.program));
    // In turn in every round, the minimal window first.
    std::vector<Series*> inTurn{&baseline};
    for (Series& client : clients)
        inTurn.push_back(&client);
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d:", round);
        for (Series* series : inTurn) {
            const auto sample = measure(x, series->program);
            if (!sample) {
                std::fprintf(stderr, "round %d: %s drew no frame\n", round, qPrintable(series->name));
                return 1;
            }
            series->samples.push_back(*sample);
            std::printf(" | %s %7.1f ms %6.1f MiB", qPrintable(series->name), sample->firstFrameMs,
                        sample->residentMiB);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    for (const Series& client : clients) {
        printRow("start to first frame", client, baseline, &Sample::firstFrameMs, "ms ");
        printRow("resident 3 s later", client, baseline, &Sample::residentMiB, "MiB");
        printRow(" of it anonymous", client, baseline, &Sample::anonymousMiB, "MiB");
        printRow(" of it font files", client, baseline, &Sample::fontFilesMiB, "MiB");
    }
    const QByteArray objects = objectsAtStart(x);
    std::printf("%s\n", objects.isEmpty() ? "objects at start: not counted" : objects.constData());
    return 0;
}
