#pragma once

#include "core/base/instant.h"
#include "core/engine/trash.h"

#include <QByteArray>

#include <functional>

namespace kivo {

// The desktop's shared Trash as file managers read it: an item goes to "files/" of the home trash
// ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash) when it lies on the same volume, else of
// the volume's own ".Trash-<uid>" at its top folder. Its ".trashinfo" record in "info/" is written
// and flushed first, and the item follows by one rename that never replaces anything; an item is
// never copied across volumes, it fails instead. File managers list and restore what lands here.
class FreedesktopTrash : public Trash {
public:
    // The home trash is located from the environment now; `clock` dates the deletions.
    explicit FreedesktopTrash(std::function<Instant()> clock = &Instant::now);

    FilePath moveToTrash(const FilePath& item) override;
    void restore(const FilePath& trashed, const FilePath& original, const FileIdentity& expected) override;

    const FilePath& homeTrash() const { return homeTrash_; }

    // The record of one trashed item: `path` is the item's former path as the file system spells it,
    // absolute for the home trash or relative to the volume's top folder; `deleted` is written in
    // local time.
    static QByteArray trashInfo(const QByteArray& path, Instant deleted);

private:
    FilePath homeTrash_;
    std::function<Instant()> clock_;
};

} // namespace kivo
