/*
 * Turns the folder picked in the chooser into a FolderGrant. Both public functions only set the
 * panel's text, the role and the id, then leave the rest to grantFor. Nothing is stored here; the
 * caller receives the grant.
 */
#include "core/engine/folder_access_manager.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/engine/folder_bookmark.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace kivo::FolderAccessManager {

namespace {

// Resolved once, when chosen: a folder reached through a link (a linked home folder, say) is
// recorded at its real place, and the no-link rule then holds for everything below it.
FilePath canonical(const FilePath& chosen) {
    // Given a null buffer, realpath allocates the result with malloc, hence the free deleter.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(chosen.nativeBytes().c_str(), nullptr),
                                                           &std::free);
    if (!real) {
        // Copied first, because later calls may overwrite errno.
        const int error = errno;
        throw SystemError(error, chosen.name());
    }
    return FilePath::absolute(QString::fromUtf8(real.get()));
}

std::optional<FolderGrant> grantFor(FolderChooser& chooser, const FolderPanel& panel, FolderGrant::Role role, Uuid id) {
    const auto chosen = chooser.chooseFolder(panel);
    if (!chosen) return std::nullopt;
    const FilePath folder = canonical(*chosen);
    // FolderBookmark::create needs a path without links, so this check comes after resolving and
    // before the record is made.
    PathSafety::noSymbolicComponents(folder);
    return FolderGrant{id, FolderBookmark::create(folder), folder.path(), role};
}

} // namespace

std::optional<FolderGrant> choose(FolderChooser& chooser, FolderGrant::Role role, std::optional<Uuid> replacing,
                                  std::optional<FilePath> openIn) {
    const FolderPanel panel{
        role == FolderGrant::Role::watch ? QStringLiteral("Theo dõi thư mục") : QStringLiteral("Chọn thư mục dự án"),
        QStringLiteral("Kivo chỉ truy cập thư mục bạn chọn. Hãy dùng thư mục mẫu để thử trước."), std::move(openIn)};
    // A kept id makes Folders::addGrant erase the old grant before adding this one.
    return grantFor(chooser, panel, role, replacing.value_or(newUuid()));
}

std::optional<FolderGrant> chooseExport(FolderChooser& chooser) {
    const FolderPanel panel{
        QStringLiteral("Tạo ZIP bàn giao"),
        QStringLiteral("Chọn thư mục xuất ngoài dự án, cùng ổ đĩa với Kivo. Không ghi đè ZIP có sẵn.")};
    // Passing this grant to Folders::addGrant would displace the stored project home, as that
    // keeps one grant of this role.
    return grantFor(chooser, panel, FolderGrant::Role::projectHome, newUuid());
}

} // namespace kivo::FolderAccessManager
