#pragma once

// The studio page, its parts and its tools' lists as views know them (src/app/pages/studio).

#include "app/pages/studio/studio_page.h"
#include "app/pages/studio_duplicates_model.h"
#include "app/pages/studio_file_grid_model.h"
#include "app/pages/studio_file_groups_model.h"
#include "app/pages/studio_forgotten_model.h"
#include "app/pages/studio_subjob_groups_model.h"

#include <QtQml/qqml.h>

namespace kivo {

// The studio page makes one for each time it is shown and gives it the view model; each of its
// parts is handed to the view that shows it.
struct StudioPageForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioPage)
    QML_NAMED_ELEMENT(StudioPage)
};
struct StudioFilesForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioFiles)
    QML_NAMED_ELEMENT(StudioFiles)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioInspectorForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioInspector)
    QML_NAMED_ELEMENT(StudioInspector)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioNamingForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioNaming)
    QML_NAMED_ELEMENT(StudioNaming)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioCollectionsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioCollections)
    QML_NAMED_ELEMENT(StudioCollections)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioHandoffForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioHandoff)
    QML_NAMED_ELEMENT(StudioHandoff)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioRuleSetForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioRuleSet)
    QML_NAMED_ELEMENT(StudioRuleSet)
    QML_UNCREATABLE("Parts belong to the studio page.")
};

// Each file grid and grouped list of the studio page makes its own and gives it the page's state.
struct StudioFileGridModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioFileGridModel)
    QML_NAMED_ELEMENT(StudioFileGridModel)
};
struct StudioFileGroupsModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioFileGroupsModel)
    QML_NAMED_ELEMENT(StudioFileGroupsModel)
};

// The duplicates, sub-job groups and forgotten files tools each make their own and give it the page's state.
struct StudioDuplicatesModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioDuplicatesModel)
    QML_NAMED_ELEMENT(StudioDuplicatesModel)
};
struct StudioSubjobGroupsModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioSubjobGroupsModel)
    QML_NAMED_ELEMENT(StudioSubjobGroupsModel)
};
struct StudioForgottenModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioForgottenModel)
    QML_NAMED_ELEMENT(StudioForgottenModel)
};

} // namespace kivo
