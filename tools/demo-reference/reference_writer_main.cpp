// Draws the demo's reference picture, a simple sunset scene with a figure, and saves it as the PNG named
// by its one argument (its folder is made when missing).
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The drawing functions place the sun, head, neck and shoulders by fixed pixel numbers chosen for
// this size, so a new size means moving the shapes too.
constexpr int kWidth = 768;
constexpr int kHeight = 1024;

void drawSky(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(38, 52, 120));
    sky.setColorAt(0.55, QColor(236, 120, 92));
    sky.setColorAt(1.0, QColor(250, 206, 120));
    painter.fillRect(0, 0, kWidth, kHeight, sky);
    // The missing pen stays set on the painter, so drawFigure draws without outlines only because
    // drawSky ran first.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 232, 150));
    painter.drawEllipse(QPointF(560, 560), 110, 110);
}

void drawFigure(QPainter& painter) {
    painter.setBrush(QColor(44, 30, 56));
    QPainterPath shoulders;
    // The outline is mirrored about x = 384, half of 768: 144 pairs with 624, 160 with 608 and 250
    // with 518.
    shoulders.moveTo(144, kHeight);
    shoulders.cubicTo(160, 780, 250, 720, 384, 720);
    shoulders.cubicTo(518, 720, 608, 780, 624, kHeight);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    // The neck spans y 600 to 740, overlapping the head, which ends at 660, and the shoulders,
    // which start at 720, so no sky shows between them.
    painter.drawRect(344, 600, 80, 140);
    painter.drawEllipse(QPointF(384, 500), 130, 160);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zolte-demo-reference-writer PNG-PATH\n");
        return 64;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSky(painter);
    drawFigure(painter);
    // Painting must end before the image is saved.
    painter.end();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "zolte-demo-reference-writer: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
