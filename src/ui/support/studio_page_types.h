#pragma once

// The studio page, its parts, its tools' state and its values as views know them (src/app/pages/studio).

#include "app/pages/studio/studio_duplicates_state.h"
#include "app/pages/studio/studio_file_grid_state.h"
#include "app/pages/studio/studio_file_groups_state.h"
#include "app/pages/studio/studio_forgotten_state.h"
#include "app/pages/studio/studio_page.h"
#include "app/pages/studio/studio_subjob_groups_state.h"
#include "app/pages/studio/studio_values.h"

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
struct StudioFileGridStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioFileGridState)
    QML_NAMED_ELEMENT(StudioFileGridState)
};
struct StudioFileGroupsStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioFileGroupsState)
    QML_NAMED_ELEMENT(StudioFileGroupsState)
};

// The duplicates, sub-job groups and forgotten files tools each make their own and give it the page's state.
struct StudioDuplicatesStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioDuplicatesState)
    QML_NAMED_ELEMENT(StudioDuplicatesState)
};
struct StudioSubjobGroupsStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioSubjobGroupsState)
    QML_NAMED_ELEMENT(StudioSubjobGroupsState)
};
struct StudioForgottenStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioForgottenState)
    QML_NAMED_ELEMENT(StudioForgottenState)
};

// The preview pane's file: `inspector.previewFile.name`.
struct StudioFileValueForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioFileValue)
    QML_VALUE_TYPE(studioFileValue)
    QML_UNCREATABLE("File values belong to the studio page.")
};

// The files a grid is handed from another of the page's lists: `records: forgotten.records`.
struct FileRecordListForeign {
    Q_GADGET
    QML_FOREIGN(kivo::FileRecordList)
    QML_VALUE_TYPE(fileRecordList)
    QML_UNCREATABLE("File lists belong to the studio page.")
};

// The duplicates tool's removable copies: `removable.contains(fileID)`.
struct FileIDSetForeign {
    Q_GADGET
    QML_FOREIGN(kivo::FileIDSet)
    QML_VALUE_TYPE(fileIDSet)
    QML_UNCREATABLE("File id sets belong to the studio page.")
};

} // namespace kivo
