#pragma once

// The studio page's values as views know them (src/app/pages/studio).

#include "app/pages/studio/studio_values.h"

#include <QtQml/qqml.h>

namespace kivo {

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

// The duplicates tool's keepers: `files.keepers.keeperOf(groupID)`.
struct StudioKeepersForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioKeepers)
    QML_VALUE_TYPE(studioKeepers)
    QML_UNCREATABLE("Keepers belong to the studio page.")
};

// The duplicates tool's removable copies: `removable.contains(fileID)`.
struct FileIDSetForeign {
    Q_GADGET
    QML_FOREIGN(kivo::FileIDSet)
    QML_VALUE_TYPE(fileIDSet)
    QML_UNCREATABLE("File id sets belong to the studio page.")
};

} // namespace kivo
