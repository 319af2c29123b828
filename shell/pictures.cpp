#include "pictures.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QResource>

#include <cstring>

namespace pictures {

namespace {

QString source(const QString& name)
{
    return QStringLiteral(":/assets/%1.svg").arg(name);
}

QString raster(const QString& name, const QString& suffix)
{
    return QStringLiteral(":/assets/%1%2.raster").arg(name, suffix);
}

// A raster made by the build (see assets/rasterise.cpp), or a null image.
// Read by hand: Qt's image readers would load every image plugin first.
QImage readRaster(const QString& path, QSize expected = QSize())
{
    QResource resource(path);
    if (!resource.isValid())
        return {};
    const QByteArray bytes = resource.uncompressedData();
    constexpr qsizetype header = 16;
    if (bytes.size() < header || !bytes.startsWith("GRXRAST1"))
        return {};
    auto number = [&bytes](int at) {
        quint32 n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | quint8(bytes[at + i]);
        return n;
    };
    const quint32 width = number(8), height = number(12);
    if (width == 0 || height == 0 || width > 16384 || height > 16384
        || bytes.size() - header != qsizetype(width) * height * 4)
        return {};
    if (expected.isValid() && expected != QSize(int(width), int(height)))
        return {};
    QImage image(int(width), int(height), QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + header + qsizetype(y) * width * 4, width * 4);
    // The painter's own format: drawn as it is, never converted per frame.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// The picture at `size` logical pixels for a screen of `ratio`, at exactly
// its device pixels, or a null image.
QImage load(const QString& name, QSize size, qreal ratio)
{
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    // The build's rasters serve ordinary and double-density screens as they
    // are, when the picture is asked at its own size.
    if (ratio == 1.0 || ratio == 2.0) {
        QImage image = readRaster(raster(name, ratio == 1.0 ? QString() : QStringLiteral("@2x")), pixels);
        if (!image.isNull())
            return image;
    }
    // Any other density: the source, through Qt's SVG image plugin when it
    // is installed, else the finer raster scaled.
    QImageReader reader(source(name));
    reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (image.isNull())
        image = readRaster(raster(name, QStringLiteral("@2x")));
    if (!image.isNull() && image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

bool exists(const QString& name)
{
    return QFile::exists(source(name));
}

QPixmap get(const QString& name, QSize size, qreal devicePixelRatio)
{
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1@%2x%3@%4").arg(name).arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;

    const QImage image = name.isEmpty() ? QImage() : load(name, size, devicePixelRatio);
    QPixmap pixmap;
    if (image.isNull()) {
        pixmap = QPixmap((QSizeF(size) * devicePixelRatio).toSize());
        pixmap.fill(Qt::transparent);
    } else {
        pixmap = QPixmap::fromImage(image);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon icon(const QString& name, std::initializer_list<int> sides)
{
    QIcon icon;
    for (int side : sides) {
        QImage image = readRaster(raster(name, QStringLiteral("-%1").arg(side)), QSize(side, side));
        if (image.isNull())
            image = load(name, QSize(side, side), 1.0);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QPixmap printed(const QString& name, qreal devicePixelRatio)
{
    if (devicePixelRatio != 1.0 && devicePixelRatio != 2.0)
        return {};
    const QImage image = readRaster(
        raster(QStringLiteral("words_") + name, devicePixelRatio == 1.0 ? QString() : QStringLiteral("@2x")));
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace pictures
