// The shipped ZolteClient signed in to the service stand-in with an account holding points, in two
// phases a round: previewing the camera (its CPU time over wall time, as a share of one core, and the
// camera input rate its live page shows), then running the AI with a picked reference image (CPU share,
// the AI pictures decoded a second, and after 10 s its resident memory and that of its camera server).
// The rates are the client's own frame statistics (a record every 5 s in its diagnostics folder). The
// minimal Qt Quick window of the start-up benchmark is read 3 s after it shows, in the same round. The
// client's memory is also given without the pictures of the stand-in RTC SDK (test scaffolding whose
// buffers live in mappings of their own name), so the product's own share shows.
//
// --baseline-sdk DIR runs each round a second time with the stand-in SDK library found in DIR (one built
// from another tree) and prints this build's figures as ratios to that baseline's.
//
// The stand-in binds port 443 and the camera server port 3247: run it in a private network namespace,
//   unshare -n sh -c 'ip link set lo up && build/linux/bin/zolte-client-session-bench --rounds 3'
#include "bench_command_line.h"
#include "bench_figures.h"
#include "bench_guard.h"
#include "road_client.h"
#include "road_service.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

const QString kAccount = QStringLiteral("bench@zolte.local");
const QString kPassword = QStringLiteral("Zolte-bench-2026");
constexpr int kPreviewSettleMs = 3000;
constexpr int kPreviewMs = 10000;
constexpr int kAiSettleMs = 4000;
constexpr int kAiMs = 6000; // memory is read at the end: 10 s after the AI started
constexpr int kSettleMs = 3000;
// The stand-in USB webcam's rate at each of its sizes (platform/rtc-sdk).
constexpr double kCameraFps = 30;

// The name of the stand-in SDK's picture memory in the process's memory map (platform/rtc-sdk).
const QByteArray kStandInSdkMemory = QByteArrayLiteral("zolte-rtc-sdk-stand-in");

struct Sample {
    double previewCpu = 0; // share of one core
    double previewFps = 0;
    double aiCpu = 0;
    double aiFps = 0;
    double clientMiB = 0;
    double standInSdkMiB = 0;
    double cameraMiB = 0;
    double minimalMiB = 0;
};

// Waits without blocking the stand-in's answers (it runs on its own thread) or the item map reads.
void pause(int ms) {
    (void)waitUntil([] { return false; }, ms);
}

struct Span {
    QDateTime from;
    QDateTime to;
    double cpuShare = 0; // CPU seconds of the process over wall seconds
};

Span watchCpu(qint64 pid, int ms) {
    Span span{QDateTime::currentDateTimeUtc(), {}, 0};
    QElapsedTimer wall;
    wall.start();
    const double before = bench::cpuSeconds(pid);
    pause(ms);
    span.cpuShare = (bench::cpuSeconds(pid) - before) / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
    span.to = QDateTime::currentDateTimeUtc();
    return span;
}

QString framesFolder(qint64 pid) {
    const QLatin1String variable("XDG_DATA_HOME=");
    for (const QString& entry : processEnvironment(pid))
        if (entry.startsWith(variable))
            return entry.mid(variable.size()) + QStringLiteral("/Zolte/ZolteQuenlo/diagnostics");
    return {};
}

// The media figure `key` of each frame-statistics record the client wrote within `span`.
std::vector<double> recorded(qint64 pid, const QString& key, const Span& span) {
    std::vector<double> values;
    const QDir folder(framesFolder(pid));
    for (const QString& name : folder.entryList({QStringLiteral("frames-*.jsonl")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject record = QJsonDocument::fromJson(line).object();
            const QDateTime at =
                QDateTime::fromString(record.value(QLatin1String("utc")).toString(), Qt::ISODateWithMs);
            const QJsonValue value = record.value(QLatin1String("metrics")).toObject().value(key);
            if (at.isValid() && at >= span.from && (!span.to.isValid() || at <= span.to) && value.isDouble())
                values.push_back(value.toDouble());
        }
    }
    return values;
}

double medianRecorded(qint64 pid, const QString& key, const Span& span) {
    const std::vector<double> values = recorded(pid, key, span);
    return values.empty() ? 0 : bench::median(values);
}

std::optional<double> minimalWindowMiB(RoadClient& client) {
    const ClientHome home;
    ClientRun run(client.x(), home);
    run.setProgram(QStringLiteral(ZOLTE_MINIMAL_WINDOW_PROGRAM));
    if (!run.start() || !run.waitForWindow(RoadClient::kWaitMs))
        return std::nullopt;
    pause(kSettleMs);
    return bench::residentMiB(run.pid());
}

bool fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return false;
}

bool preview(RoadClient& client, Sample& sample) {
    const qint64 pid = client.run().pid();
    const Span signedIn{QDateTime::currentDateTimeUtc(), {}, 0};
    const QString captureFps = QStringLiteral("captureFps");
    const auto previewing = [&] {
        const std::vector<double> rates = recorded(pid, captureFps, signedIn);
        return std::any_of(rates.begin(), rates.end(), [](double rate) { return rate > 0; });
    };
    if (!waitUntil(previewing, RoadClient::kWaitMs))
        return fail("the signed-in client shows no camera picture");
    pause(kPreviewSettleMs);
    const Span span = watchCpu(pid, kPreviewMs);
    sample.previewCpu = span.cpuShare;
    sample.previewFps = medianRecorded(pid, captureFps, span);
    return true;
}

bool runAi(RoadClient& client, const QString& reference, Sample& sample) {
    if (!client.pickReference(reference) || !client.startAi())
        return fail("the AI did not start");
    const qint64 pid = client.run().pid();
    pause(kAiSettleMs);
    const Span span = watchCpu(pid, kAiMs);
    sample.aiCpu = span.cpuShare;
    sample.aiFps = medianRecorded(pid, QStringLiteral("decodeFps"), span);
    sample.clientMiB = bench::residentMiB(pid);
    sample.standInSdkMiB = bench::residentMiBOfMappings(pid, kStandInSdkMemory);
    for (const qint64 camera : childProcesses(pid, QStringLiteral("ZolteUvcPoc")))
        sample.cameraMiB += bench::residentMiB(camera);
    return true;
}

// One round with the stand-in SDK library of `sdkFolder` (this build's when empty).
std::optional<Sample> measure(RoadService& service, const QString& reference, const QString& sdkFolder) {
    ServiceSettings settings;
    settings.accounts = {{kAccount, kPassword, QStringLiteral("Bench"), 3000, 0}};
    service.reset(settings);
    RoadClient client(QStringLiteral("bench"));
    QProcessEnvironment extra;
    if (!sdkFolder.isEmpty())
        extra.insert(QStringLiteral("LD_LIBRARY_PATH"), sdkFolder);
    if (!client.ready() || !client.openSignedOut(extra) || !client.signIn(kAccount, kPassword))
        return std::nullopt;
    if (client.items().waitFor(QStringLiteral("tourSkip"), 5000) && !client.skipTheTour())
        return std::nullopt;
    if (!sdkFolder.isEmpty() &&
        !client.loadsLibrary(QFile::encodeName(sdkFolder + QStringLiteral("/libAliRTCSdk")))) {
        fail("the client did not load the baseline SDK library");
        return std::nullopt;
    }
    Sample sample;
    if (!preview(client, sample) || !runAi(client, reference, sample) || client.closeWindow() != 0)
        return std::nullopt;
    const std::optional<double> minimal = minimalWindowMiB(client);
    if (!minimal)
        return std::nullopt;
    sample.minimalMiB = *minimal;
    return sample;
}

void printSample(int round, const char* variant, const Sample& s) {
    std::printf(
        "round %d %-8s preview %5.1f %% of a core at %4.1f fps | AI %5.1f %% of a core at %4.1f fps | "
        "client %6.1f MiB (stand-in SDK pictures %5.1f MiB), with its camera server %6.1f MiB | "
        "minimal window %6.1f MiB\n",
        round, variant, 100 * s.previewCpu, s.previewFps, 100 * s.aiCpu, s.aiFps, s.clientMiB,
        s.standInSdkMiB, s.clientMiB + s.cameraMiB, s.minimalMiB);
    std::fflush(stdout);
}

// A figure of this build over the rounds: its min and median, and as ratios to `baseline` (a figure of
// the same run) when there is one.
void printRow(const char* what, const std::vector<double>& values, const char* unit,
              const std::vector<double>& baseline, const char* baselineName) {
    std::printf("%-36s min %7.1f median %7.1f %-6s", what, bench::minimum(values), bench::median(values),
                unit);
    if (!baseline.empty())
        std::printf(" | to the %s min %.2f median %.2f", baselineName,
                    bench::minimum(values) / bench::minimum(baseline),
                    bench::median(values) / bench::median(baseline));
    std::printf("\n");
}

struct Series {
    std::vector<double> previewCpu, previewFps, aiCpu, aiFps, client, standInSdk, product, camera, minimal;

    void add(const Sample& s) {
        previewCpu.push_back(100 * s.previewCpu);
        previewFps.push_back(s.previewFps);
        aiCpu.push_back(100 * s.aiCpu);
        aiFps.push_back(s.aiFps);
        client.push_back(s.clientMiB);
        standInSdk.push_back(s.standInSdkMiB);
        product.push_back(s.clientMiB - s.standInSdkMiB);
        camera.push_back(s.clientMiB + s.cameraMiB);
        minimal.push_back(s.minimalMiB);
    }
};

void printSeries(const char* title, const Series& s, const Series* baseline) {
    const std::vector<double> none;
    const std::vector<double> cameraRate(s.previewFps.size(), kCameraFps);
    const char* sdk = "baseline SDK";
    std::printf("%s\n", title);
    printRow("client previewing, CPU", s.previewCpu, "% core", baseline ? baseline->previewCpu : none, sdk);
    printRow("  camera input rate", s.previewFps, "fps", cameraRate, "camera's rate");
    printRow("client running the AI, CPU", s.aiCpu, "% core", baseline ? baseline->aiCpu : none, sdk);
    printRow("  AI pictures decoded", s.aiFps, "fps", cameraRate, "camera's rate");
    printRow("client, AI running", s.client, "MiB", s.minimal, "minimal window");
    printRow("  stand-in SDK pictures", s.standInSdk, "MiB", baseline ? baseline->standInSdk : none, sdk);
    printRow("  without stand-in SDK pictures", s.product, "MiB", s.minimal, "minimal window");
    printRow("client and camera server", s.camera, "MiB", s.minimal, "minimal window");
    printRow("minimal Qt Quick window", s.minimal, "MiB", none, "");
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QCommandLineOption baselineOption(
        QStringLiteral("baseline-sdk"),
        QStringLiteral("Runs each round a second time with the stand-in SDK library found in this folder."),
        QStringLiteral("folder"));
    bench::CommandLine commandLine(
        QStringLiteral(
            "Processor share, camera and AI rates and memory of ZolteClient previewing and running "
            "the AI against the service stand-in. Run it in a network of its own:\n"
            "  unshare -n sh -c 'ip link set lo up && zolte-client-session-bench --rounds 3'"),
        3, {baselineOption});
    if (const std::optional<int> exitCode = commandLine.read(QCoreApplication::arguments()))
        return *exitCode;
    bench::runGuarded();
    const int rounds = commandLine.rounds();
    const QString baselineSdk = commandLine.isSet(baselineOption)
                                    ? QDir(commandLine.value(baselineOption)).absolutePath()
                                    : QString();
    // The stand-in's log stays quiet; the figures are what this prints.
    qputenv("QT_LOGGING_RULES", "zolte.standin*=false");

    RoadService service;
    if (!service.listen()) {
        std::fprintf(stderr, "the stand-in needs 127.0.0.1:443 (a private network namespace)\n");
        return 1;
    }
    QTemporaryDir pictures;
    const QString reference = pictures.filePath(QStringLiteral("reference.png"));
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    if (!picture.save(reference))
        return 1;

    Series built, baseline;
    std::printf(
        "%d rounds: CPU over %d s of preview after sign-in and %d s of AI; resident memory after %d s "
        "of AI%s\n",
        rounds, kPreviewMs / 1000, kAiMs / 1000, (kAiSettleMs + kAiMs) / 1000,
        baselineSdk.isEmpty() ? "" : qPrintable(QStringLiteral("; baseline SDK from ") + baselineSdk));
    for (int round = 1; round <= rounds; ++round) {
        if (!baselineSdk.isEmpty()) {
            const std::optional<Sample> sample = measure(service, reference, baselineSdk);
            if (!sample) {
                std::fprintf(stderr, "round %d: the baseline session did not run\n", round);
                return 1;
            }
            baseline.add(*sample);
            printSample(round, "baseline", *sample);
        }
        const std::optional<Sample> sample = measure(service, reference, {});
        if (!sample) {
            std::fprintf(stderr, "round %d: the session did not run\n", round);
            return 1;
        }
        built.add(*sample);
        printSample(round, "built", *sample);
    }
    if (!baselineSdk.isEmpty())
        printSeries("baseline SDK", baseline, nullptr);
    printSeries(baselineSdk.isEmpty() ? "this build" : "this build (ratios to the baseline SDK's figures)",
                built, baselineSdk.isEmpty() ? nullptr : &baseline);
    return 0;
}
