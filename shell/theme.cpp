#include "theme.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace theme {

QString windowStyle()
{
    return QStringLiteral(
        "QToolTip { background: #0b0f14; color: #e8eef2; border: 1px solid #5fd7e6; padding: 1px 2px;"
        "  font-family: \"Courier New\"; font-size: 8.25pt; font-weight: normal; }"
        "QMenu { background: #0b0f14; color: #e8eef2; border: 1px solid #5a6672; padding: 2px 0;"
        "  font-family: \"Courier New\"; font-size: 8.25pt; font-weight: normal; }"
        "QMenu::item { padding: 3px 16px 3px 16px; background: transparent; }"
        "QMenu::item:selected { background: #1f5f6b; color: white; }"
        "QMenu::item:disabled { color: #5a6672; }"
        "QMenu::separator { height: 1px; background: #2c333a; margin: 3px 6px; }"
        // The whole bar is ours: a groove, a handle and both arrow buttons;
        // ArrowScrollBar draws the arrows in the bar's colour.
        "QScrollBar:vertical { background: #0b0f14; color: #8a949c; width: 12px; margin: 12px 0 12px 0; border: none; }"
        "QScrollBar::handle:vertical { background: #3a444e; min-height: 20px; margin: 0 1px; }"
        "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed { background: #55626f; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar::sub-line:vertical { subcontrol-origin: margin; subcontrol-position: top;"
        "  height: 12px; background: #1a2129; border: none; }"
        "QScrollBar::add-line:vertical { subcontrol-origin: margin; subcontrol-position: bottom;"
        "  height: 12px; background: #1a2129; border: none; }"
        "QScrollBar::sub-line:vertical:pressed, QScrollBar::add-line:vertical:pressed { background: #1f5f6b; }"
        "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { background: none; border: none; }");
}

bool installQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace theme
