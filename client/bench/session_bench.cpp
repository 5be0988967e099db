// Resident memory of the shipped ZolteClient during a running AI session, against the minimal Qt Quick
// window of the start-up benchmark: each round signs in to the service stand-in with an account holding
// points, picks a reference image, starts the AI and reads the client's resident memory (and that of its
// camera server) after 10 s of running; the minimal window is read 3 s after it shows, in the same round.
// The client's figure is also given without the pictures of the stand-in RTC SDK (test scaffolding whose
// buffers live in mappings of their own name), so the product's own share shows.
//
// The stand-in binds port 443 and the camera server port 3247: run it in a private network namespace,
//   unshare -n sh -c 'ip link set lo up && build/linux/bin/zolte-client-session-bench --rounds 3'
#include "bench_figures.h"
#include "road_client.h"
#include "road_service.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

const QString kAccount = QStringLiteral("bench@zolte.local");
const QString kPassword = QStringLiteral("Zolte-bench-2026");
constexpr int kRunningMs = 10000;
constexpr int kSettleMs = 3000;

// The name of the stand-in SDK's picture memory in the process's memory map (platform/rtc-sdk).
const QByteArray kStandInSdkMemory = QByteArrayLiteral("zolte-rtc-sdk-stand-in");

struct Sample {
    double clientMiB = 0;
    double standInSdkMiB = 0;
    double cameraMiB = 0;
    double minimalMiB = 0;
};

// Waits without blocking the stand-in's answers (it runs on its own thread) or the item map reads.
void pause(int ms) {
    (void)waitUntil([] { return false; }, ms);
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

std::optional<Sample> measure(RoadService& service, const QString& reference) {
    ServiceSettings settings;
    settings.accounts = {{kAccount, kPassword, QStringLiteral("Bench"), 3000, 0}};
    service.reset(settings);
    RoadClient client(QStringLiteral("bench"));
    if (!client.ready() || !client.openSignedOut() || !client.signIn(kAccount, kPassword))
        return std::nullopt;
    if (client.items().waitFor(QStringLiteral("tourSkip"), 5000) && !client.skipTheTour())
        return std::nullopt;
    if (!client.pickReference(reference) || !client.startAi())
        return std::nullopt;
    pause(kRunningMs);
    Sample sample;
    sample.clientMiB = bench::residentMiB(client.run().pid());
    sample.standInSdkMiB = bench::residentMiBOfMappings(client.run().pid(), kStandInSdkMemory);
    for (const qint64 camera : childProcesses(client.run().pid(), QStringLiteral("ZolteUvcPoc")))
        sample.cameraMiB += bench::residentMiB(camera);
    if (client.closeWindow() != 0)
        return std::nullopt;
    const std::optional<double> minimal = minimalWindowMiB(client);
    if (!minimal)
        return std::nullopt;
    sample.minimalMiB = *minimal;
    return sample;
}

void printRow(const char* what, const std::vector<double>& values, const std::vector<double>& baseline) {
    std::printf("%-30s min %7.1f median %7.1f MiB | ratio to the minimal window min %.2f median %.2f\n", what,
                bench::minimum(values), bench::median(values),
                bench::minimum(values) / bench::minimum(baseline),
                bench::median(values) / bench::median(baseline));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    int rounds = 3;
    const QStringList arguments = QCoreApplication::arguments();
    if (const auto at = arguments.indexOf(QStringLiteral("--rounds")); at > 0 && at + 1 < arguments.size())
        rounds = std::max(1, arguments.at(at + 1).toInt());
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

    std::vector<double> client, product, camera, minimal;
    std::printf("%d rounds, resident memory after %d s of a running AI session\n", rounds, kRunningMs / 1000);
    for (int round = 1; round <= rounds; ++round) {
        const std::optional<Sample> sample = measure(service, reference);
        if (!sample) {
            std::fprintf(stderr, "round %d: the session did not run\n", round);
            return 1;
        }
        client.push_back(sample->clientMiB);
        product.push_back(sample->clientMiB - sample->standInSdkMiB);
        camera.push_back(sample->clientMiB + sample->cameraMiB);
        minimal.push_back(sample->minimalMiB);
        std::printf("round %d: client %6.1f MiB (stand-in SDK pictures %5.1f MiB), with its camera server "
                    "%6.1f MiB | "
                    "minimal window %6.1f MiB\n",
                    round, sample->clientMiB, sample->standInSdkMiB, sample->clientMiB + sample->cameraMiB,
                    sample->minimalMiB);
        std::fflush(stdout);
    }
    printRow("client, AI running", client, minimal);
    printRow("  without stand-in SDK pictures", product, minimal);
    printRow("client and camera server", camera, minimal);
    std::printf("%-30s min %7.1f median %7.1f MiB\n", "minimal Qt Quick window", bench::minimum(minimal),
                bench::median(minimal));
    return 0;
}
