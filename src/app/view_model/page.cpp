/*
 * Maps each page to the fixed symbol name that the sidebar draws beside it.
 */
#include "app/view_model/page.h"

namespace kivo {

QString pageSymbol(Page page) {
    switch (page) {
    case Page::overview:
        return QStringLiteral("tray.full");
    case Page::match:
        return QStringLiteral("rectangle.stack");
    case Page::projects:
        return QStringLiteral("folder");
    case Page::studio:
        return QStringLiteral("sparkles");
    case Page::companion:
        return QStringLiteral("face.smiling");
    case Page::history:
        return QStringLiteral("clock.arrow.circlepath");
    case Page::settings:
        return QStringLiteral("gearshape");
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new page lacks a case.
    return {};
}

} // namespace kivo
