// Loads one image file as a reference slot would and reports, on one line: the failure code, the width
// and height of the resulting JPEG, the process's peak resident memory in KiB, and the image reader's
// allocation limit in MiB before and after. Run as a child process so the peak belongs to the load alone.

#include "controller/reference_image.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 64;
    const int limitBefore = QImageReader::allocationLimit();
    const reference_image::Outcome outcome =
        reference_image::encodeReference(QString::fromLocal8Bit(argv[1]));
    const QImage result = QImage::fromData(outcome.jpeg, "jpeg");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d %d %d %ld %d %d\n", static_cast<int>(outcome.failure), result.width(), result.height(),
                usage.ru_maxrss, limitBefore, QImageReader::allocationLimit());
    return 0;
}
