// The bare raster the build writes and the game reads (shell/pictures.cpp):
// the 8 bytes "GRXRAST1", the width and the height as 32-bit little-endian
// numbers, then the pixels row by row as premultiplied R, G, B, A bytes, so
// that the bytes do not depend on the machine that made them.
#pragma once

#include <QFile>
#include <QImage>

namespace rasterfile {

inline bool write(const QImage& image, const QString& path)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QByteArray bytes("GRXRAST1");
    for (quint32 n : {quint32(pixels.width()), quint32(pixels.height())})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((n >> shift) & 0xff));
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace rasterfile
