#pragma once

// The projects page's list as views know it (src/app/pages/projects).

#include "app/pages/projects/projects_page_list.h"

#include <QtQml/qqml.h>

namespace kivo {

// Each projects page makes its own and gives it the view model.
struct ProjectsPageListForeign {
    Q_GADGET
    QML_FOREIGN(kivo::ProjectsPageList)
    QML_NAMED_ELEMENT(ProjectsPageList)
};

} // namespace kivo
