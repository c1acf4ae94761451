#pragma once

#include "app/pages/shared/followed.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/studio/studio_state.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

class KivoViewModel;

// The studio document as the references, delivery and rules tools read and edit it, and the little
// else of the view model they act through. Each edit hands one changed copy of the document back to
// be saved. It reads the view model the page follows, whichever that is now; without one the document
// is empty and nothing is done.
class StudioDocument {
public:
    explicit StudioDocument(const Followed<KivoViewModel>& model) : model_(model) {}

    // There is a view model to read and save through.
    bool present() const;
    const StudioState& state() const;
    void save(StudioState document) const;
    // An edit the tool refuses: the main window's alert says why.
    void refuse(const QString& reason) const;
    // Opens a file of the studio in the desktop's viewer.
    void openReference(FileRecord file) const;
    // The files of `project` once they are listed, none while they are not (or another project's are).
    const std::vector<FileRecord>* listedFiles(const std::optional<Uuid>& project) const;

private:
    const Followed<KivoViewModel>& model_;
};

} // namespace kivo
