#include "pictures.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>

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

// A raster made by the build (see assets/rasterfile.h), or a null image.
// Read by hand: Qt's image readers would load every image plugin first.
// A raster stored uncompressed is drawn where it lies in the program, with
// nothing unpacked or copied.
QImage readRaster(const QString& path, QSize expected = QSize())
{
    QResource resource(path);
    if (!resource.isValid())
        return {};
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression;
    QByteArray bytes = inPlace ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                               resource.size())
                                     : resource.uncompressedData();
    constexpr qsizetype header = 16;
    if (bytes.size() < header || !bytes.startsWith("GRXRAST2"))
        return {};
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 width = qFromLittleEndian<quint32>(data + 8), height = qFromLittleEndian<quint32>(data + 12);
    if (width == 0 || height == 0 || width > 16384 || height > 16384
        || bytes.size() - header != qsizetype(width) * height * 4)
        return {};
    if (expected.isValid() && expected != QSize(int(width), int(height)))
        return {};
    const uchar* pixels = data + header;
    const qsizetype row = qsizetype(width) * 4;
    // The painter's own format, on a little-endian machine already: a stored
    // raster is drawn where it lies, an unpacked one keeps its own bytes.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian && quintptr(pixels) % alignof(quint32) == 0) {
        if (inPlace)
            return QImage(pixels, int(width), int(height), row, QImage::Format_ARGB32_Premultiplied);
        auto* kept = new QByteArray(std::move(bytes)); // the same buffer, not a copy
        return QImage(reinterpret_cast<uchar*>(kept->data()) + header, int(width), int(height), row,
                      QImage::Format_ARGB32_Premultiplied, [](void* p) { delete static_cast<QByteArray*>(p); }, kept);
    }
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (quint32 x = 0; x < width; ++x)
            line[x] = qFromLittleEndian<quint32>(pixels + y * row + x * 4);
    }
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

} // namespace

bool exists(const QString& name)
{
    return QFile::exists(source(name));
}

QImage get(const QString& name, QSize size, qreal devicePixelRatio)
{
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
