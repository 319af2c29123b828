/*
 * Measures how far two pictures are apart as one number, the largest difference of any channel
 * over all pixels, so a test can allow a small drift in drawing.
 */
#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// The largest difference of any channel of any pixel of two pictures; 256
// when their sizes differ.
inline int largestDifference(const QImage& a, const QImage& b)
{
    // 256 is above any possible channel difference (at most 255), so any tolerance a test passes
    // fails when the sizes differ.
    if (a.size() != b.size())
        return 256;
    // Both pictures are brought to one format so every pixel reads as a QRgb; since it is
    // premultiplied, fully transparent pixels compare equal whatever their colour.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            worst = std::max({worst, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                              std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
        }
    }
    return worst;
}
