#include "pictures.h"

#include "corestrings.h"
#include "rasterfile.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QResource>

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

// The build's rasters serve ordinary and double-density screens.
bool hasRasters(qreal ratio)
{
    return ratio == 1.0 || ratio == 2.0;
}

QString densitySuffix(qreal ratio)
{
    return ratio == 1.0 ? QString() : QStringLiteral("@2x");
}

// A raster made by the build (see rasterfile.h) in the painter's own format,
// or a null image. Read by hand: Qt's image readers would load every image
// plugin first.
QImage readRaster(const QString& path, QSize expected = QSize())
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    QImage image = rasterfile::read(resource.uncompressedData());
    if (image.isNull() || (expected.isValid() && image.size() != expected))
        return {};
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
    if (hasRasters(ratio)) {
        QImage image = readRaster(raster(name, densitySuffix(ratio)), pixels);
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

// The variant of `name` in the player's language: a picture with words has
// one per language in assets/<language>/; the Russian is the original, and
// the one shown when a language has no variant of its own.
QString inLanguage(const QString& name)
{
    const QString code = qstr(language());
    if (name.isEmpty() || code == QLatin1String("ru"))
        return name;
    const QString variant = code + QLatin1Char('/') + name;
    return QResource(source(variant)).isValid() ? variant : name;
}

} // namespace

QImage get(const QString& asked, QSize size, qreal devicePixelRatio)
{
    const QString name = inLanguage(asked);
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1@%2x%3@%4").arg(name).arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;

    QImage image = name.isEmpty() ? QImage() : load(name, size, devicePixelRatio);
    if (image.isNull()) {
        image = QImage((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, image);
    return image;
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

} // namespace pictures
