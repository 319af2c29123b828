// Renders the program's icon from its SVG source into the PNG sizes of the
// desktop's icon theme: render-icon SOURCE.svg OUTPUT.png SIZE [OUTPUT.png SIZE ...]
// Runs at build time, headless.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: render-icon SOURCE.svg OUTPUT.png SIZE [OUTPUT.png SIZE ...]\n");
        return 2;
    }
    // One parse for every size.
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        const int side = QByteArray(argv[i + 1]).toInt();
        if (side <= 0) {
            std::fprintf(stderr, "render-icon: bad size %s\n", argv[i + 1]);
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        if (!image.save(QString::fromLocal8Bit(argv[i]), "PNG")) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
