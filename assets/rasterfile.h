// The bare raster the build writes and the game reads (shell/pictures.cpp):
// the 8 bytes "GRXRAST2", the width and the height as 32-bit little-endian
// numbers, then the pixels row by row, each a 32-bit little-endian number
// 0xAARRGGBB with premultiplied colour. The bytes do not depend on the
// machine that made them, and on a little-endian machine they are already
// the painter's own format, so the game can draw them where they lie.
#pragma once

#include <QFile>
#include <QImage>

namespace rasterfile {

inline bool write(const QImage& image, const QString& path)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes("GRXRAST2");
    bytes.reserve(16 + qsizetype(pixels.width()) * pixels.height() * 4);
    auto append = [&bytes](quint32 n) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((n >> shift) & 0xff));
    };
    append(quint32(pixels.width()));
    append(quint32(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            append(row[x]);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace rasterfile
