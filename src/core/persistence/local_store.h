#pragma once

#include "core/base/file_path.h"
#include "core/base/json_codec.h"
#include "core/persistence/document_bounds.h"

#include <QByteArray>

#include <concepts>
#include <optional>

namespace kivo {

namespace store_io {
// Creates the folder and any missing folders above it, owner-only (0700); an existing folder is kept
// as it is. Throws SystemError, ENOTDIR when something other than a folder is in the way.
void createFolders(const FilePath& folder);
// Removes what saves of the document at `path` that a crash or a power cut interrupted before their
// rename left beside it: files named exactly ".NAME.tmp-" and an upper-case UUID, plain files (a link
// of that name is not followed, nor removed) owned by this user. Nothing else ever reads such a file,
// and no save of the same document runs meanwhile (its owner serialises the calls, and the data folder
// belongs to one running instance), so each one found is debris. Best effort: what cannot be listed or
// removed stays, and nothing is thrown.
void removeLeftovers(const FilePath& path);
// Whether `name`, beside the document at `path`, is one of those leftovers.
bool isLeftoverName(const QString& name, const FilePath& path);
// Removes the leftovers of every document in `folder`, as removeLeftovers does for one: for a folder
// whose documents are all saved by one owner that is not saving any of them now.
void removeLeftoversIn(const FilePath& folder);
// The whole file, or none when no item exists at the path (lstat: a dangling link is an error). It
// never waits: anything but a regular file (a link, a folder, a FIFO, a socket, a device) is refused
// without being read, and so is a file of more than `largest` bytes (one of DocumentBounds) before a
// byte of it is read. Every failure names the file.
std::optional<QByteArray> read(const FilePath& path, qint64 largest);
// Replaces the file atomically and durably (see LocalStore::save).
void write(const FilePath& path, const QByteArray& bytes);
} // namespace store_io

// The JSON document store for one file. It keeps no copy of the document and no lock: its owner holds
// the value, serialises the calls and decides when to save.
template <class Document>
class LocalStore {
public:
    // `largest`: the most bytes the document may hold when it is read (one of DocumentBounds).
    LocalStore(FilePath url, qint64 largest) : url_(std::move(url)), largest_(largest) {}

    const FilePath& url() const { return url_; }

    // The stored document, or makeDefault() when the file does not exist (nothing is created then).
    // An empty, truncated or malformed file fails, with a json::DecodeError that names the file: only
    // a missing file gives the default; anything store_io::read refuses fails with its refusal. The
    // temporary files of interrupted earlier saves are removed first.
    template <std::invocable MakeDefault>
    Document load(MakeDefault&& makeDefault) const {
        store_io::removeLeftovers(url_);
        auto bytes = store_io::read(url_, largest_);
        if (!bytes) {
            return makeDefault();
        }
        try {
            return json::decodeDocument<Document>(*bytes);
        } catch (const json::DecodeError& error) {
            throw error.naming(url_.name());
        }
    }

    Document load(const Document& fallback) const {
        return load([&] { return fallback; });
    }

    // Writes the whole document into a temporary file beside the target, flushes it, renames it over
    // the target and flushes the file and its folder again, so that the path holds either the whole
    // old document or the whole new one, and the new one is on stable storage when this returns.
    // The temporary files of interrupted earlier saves are removed first.
    void save(const Document& document) const { store_io::write(url_, json::encodeDocument(document)); }

private:
    FilePath url_;
    qint64 largest_;
};

} // namespace kivo
