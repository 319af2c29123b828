// The bare raster the build writes (tools/rasterise.cpp) and the game reads
// (shell/pictures.cpp): the 8 bytes "GRXRAST3", the width and the height as
// 32-bit little-endian numbers, then the pixels row by row, each the four
// bytes red, green, blue, alpha with premultiplied colour. Bytes, not words:
// the file reads the same on any machine.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstring>

namespace rasterfile {

constexpr char magic[] = "GRXRAST3";
constexpr qsizetype headerSize = 16;

inline bool write(const QImage& image, const QString& path)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const qsizetype row = qsizetype(pixels.width()) * 4;
    QByteArray bytes(magic);
    bytes.resize(headerSize + row * pixels.height());
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<quint32>(quint32(pixels.width()), data + 8);
    qToLittleEndian<quint32>(quint32(pixels.height()), data + 12);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(data + headerSize + y * row, pixels.constScanLine(y), row);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The picture in `bytes`, in Format_RGBA8888_Premultiplied, or a null image.
inline QImage read(const QByteArray& bytes)
{
    if (bytes.size() < headerSize || !bytes.startsWith(magic))
        return {};
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 width = qFromLittleEndian<quint32>(data + 8), height = qFromLittleEndian<quint32>(data + 12);
    if (width == 0 || height == 0 || width > 16384 || height > 16384
        || bytes.size() - headerSize != qsizetype(width) * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return {};
    const qsizetype row = qsizetype(width) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), data + headerSize + y * row, row);
    return image;
}

} // namespace rasterfile
