#pragma once

#include "core/ai/ai_key_store.h"
#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/engine/archiver.h"
#include "core/engine/file_viewer.h"
#include "core/engine/trash.h"

#include <QString>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>

namespace kivo {

// The platform services the engine calls, injected so that tests pass fakes and the application the
// desktop's own implementations.
struct EngineServices {
    std::function<Instant()> clock = &Instant::now;
    // The zone whose calendar days the online-AI daily count and the quota pause follow.
    QTimeZone timeZone = QTimeZone::systemTimeZone();
    // The keyring that keeps the user's model key between runs. Never null: the default stands for a
    // desktop without a keyring, where no key is stored and saving one refuses.
    std::shared_ptr<AIKeyStore> aiKeys = std::make_shared<NoAIKeyStore>();
    // The project colour name matching the folder's colour tags or label, or none. Never throws.
    std::function<std::optional<QString>(const FilePath&)> detectFolderColor = [](const FilePath&) {
        return std::optional<QString>();
    };
    // The desktop's Trash. Without one, nothing can be trashed and the trash operations refuse.
    std::shared_ptr<Trash> trash;
    // The file manager that shows the data folder and opens referenced files; without one, showing
    // does nothing and no file can be opened.
    std::shared_ptr<FileViewer> fileViewer;
    // The tool that writes handoff archives. Without one, a handoff fails as a tool that cannot be
    // started does.
    std::shared_ptr<Archiver> archiver;
};

} // namespace kivo
