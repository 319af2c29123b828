// Prints the menu's words at build time, as Qt draws them on a 96-dpi screen
// of ordinary and of double density, so that the menu's first frame loads no
// font (see shell/printedlabel.h):
//   printwords OUTPUT_DIR
// writes words_caption.raster, words_caption@2x.raster, words_credits.raster
// and words_credits@2x.raster (see rasterfile.h). Each is the label itself,
// set up as the menu sets it up, drawn at its own size on clear. Runs
// headless.
#include "rasterfile.h"

#include <shell/menuwords.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <cstdio>

namespace {

bool print(const QString& dir, const QString& name, void (*setUp)(QLabel*))
{
    QLabel label;
    setUp(&label);
    label.adjustSize();
    // The menu uses a print only where it draws at this resolution.
    if (label.logicalDpiX() != 96 || label.logicalDpiY() != 96) {
        std::fprintf(stderr, "printwords: the screen is not at 96 dpi\n");
        return false;
    }
    for (int ratio : {1, 2}) {
        QImage image(label.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QString path = QDir(dir).filePath(name + (ratio == 1 ? QString() : QStringLiteral("@2x")) + ".raster");
        if (!rasterfile::write(image, path)) {
            std::fprintf(stderr, "printwords: cannot write %s\n", qPrintable(path));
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
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: printwords OUTPUT_DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    return print(dir, QStringLiteral("words_caption"), menuwords::setUpCaption)
                   && print(dir, QStringLiteral("words_credits"), menuwords::setUpCredits)
               ? 0
               : 1;
}
