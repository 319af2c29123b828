// Renders SVG sources into rasters at build time, so that the game neither
// parses SVG nor decodes images while it starts:
//   rasterise SOURCE.svg OUTPUT SIZE [OUTPUT SIZE ...] [-- SOURCE.svg ...]
// SIZE is a side (48: a square), WIDTHxHEIGHT, or @K for K times the
// picture's own size. An OUTPUT ending in .png is a PNG (for the desktop's
// icon theme); any other is a bare raster as the game reads it (see
// shell/rasterfile.h). Runs headless.
#include <shell/rasterfile.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdio>

namespace {

QSize parseSize(const QByteArray& text, QSize own)
{
    if (text.startsWith('@')) {
        const int k = text.mid(1).toInt();
        return k > 0 ? own * k : QSize();
    }
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,4})(?:x([1-9][0-9]{0,4}))?$"));
    const auto m = pattern.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return {};
    const int w = m.captured(1).toInt();
    return QSize(w, m.captured(2).isEmpty() ? w : m.captured(2).toInt());
}

// One source and its outputs; false after a message on failure.
bool render(const QString& source, const QList<QByteArray>& outputs)
{
    // One parse for every size.
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "rasterise: cannot read %s\n", qPrintable(source));
        return false;
    }
    for (qsizetype i = 0; i + 1 < outputs.size(); i += 2) {
        const QSize size = parseSize(outputs[i + 1], renderer.defaultSize());
        if (size.isEmpty()) {
            std::fprintf(stderr, "rasterise: bad size %s\n", outputs[i + 1].constData());
            return false;
        }
        // As the game drew them itself: premultiplied, antialiased, on clear.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        const QString path = QString::fromLocal8Bit(outputs[i]);
        if (!(path.endsWith(QLatin1String(".png")) ? image.save(path, "PNG") : rasterfile::write(image, path))) {
            std::fprintf(stderr, "rasterise: cannot write %s\n", outputs[i].constData());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: rasterise SOURCE.svg OUTPUT SIZE [OUTPUT SIZE ...] [-- SOURCE.svg ...]\n");
        return 2;
    }
    int i = 1;
    while (i < argc) {
        const QString source = QString::fromLocal8Bit(argv[i++]);
        QList<QByteArray> outputs;
        while (i < argc && QByteArray(argv[i]) != "--")
            outputs.append(QByteArray(argv[i++]));
        ++i; // past "--"
        if (outputs.isEmpty() || outputs.size() % 2 != 0) {
            std::fprintf(stderr, "usage: rasterise SOURCE.svg OUTPUT SIZE [OUTPUT SIZE ...] [-- SOURCE.svg ...]\n");
            return 2;
        }
        if (!render(source, outputs))
            return 1;
    }
    return 0;
}
