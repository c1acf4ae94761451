#pragma once

#include "core/base/file_path.h"

#include <QString>

#include <chrono>
#include <future>
#include <vector>

// Items that are not regular files, put where the program expects one of its documents: what a user's
// mistake, a broken tool or a hostile program may leave in the data folder.
namespace kivo::testing {

enum class SpecialItem {
    fifo,         // a named pipe with no writer: a blocking open for reading waits for good
    socket,       // a Unix socket's name: an open refuses it with ENXIO
    folder,       // an empty folder
    linkToDevice, // a symbolic link to /dev/zero, which reads zeros without end
    device,       // a character device node of its own (the one of /dev/zero)
    sparse,       // a regular file of the given size that holds no byte on disk
};

const char* describe(SpecialItem item);

// The size the tests give a sparse file: a little over 2 GiB, beyond every document's bound.
inline constexpr qint64 sparseSize = 2'147'483'648;

// What a reader of the document `name`, whose kind is bound to `bound` ("1 GB"), says of `item` in its
// place (a sparse file of sparseSize).
QString refusalOf(SpecialItem item, const QString& name, const QString& bound);

// The items this process can make: a device node only where the system lets it (as root).
std::vector<SpecialItem> specialItems();

// Puts `item` at `path` (its folder made first); `size` is the sparse file's.
void makeSpecialItem(SpecialItem item, const FilePath& path, qint64 size = 0);

// Opens the FIFO at `path` for writing and closes it again, which ends the wait of a reader blocked in
// its open; does nothing where no FIFO is.
void releaseReaders(const FilePath& path);

// Runs `work`, which may open the item at `path`, on a thread of its own and answers what it answers.
// Should it wait on a FIFO there instead of refusing it, the FIFO is opened from the other end once the
// work has taken far longer than any refusal, so that the test fails instead of hanging; `waited` then
// says so.
template <class Work>
auto withoutWaitingOn(const FilePath& path, Work&& work, bool& waited) {
    auto done = std::async(std::launch::async, std::forward<Work>(work));
    waited = done.wait_for(std::chrono::seconds(30)) != std::future_status::ready;
    if (waited) {
        releaseReaders(path);
    }
    return done.get();
}

} // namespace kivo::testing
