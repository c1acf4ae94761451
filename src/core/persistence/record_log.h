#pragma once

#include "core/base/file_path.h"
#include "core/base/sys_calls.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

// An append-only file of records that is on stable storage when append() returns: the cheap way to
// make one small change durable, where rewriting a whole document would cost a full write and three
// flushes. Each record is framed with its length and a CRC-32C of its bytes, so that what a crash in
// the middle of an append leaves at the end (a torn record, or zeros where its bytes never arrived) is
// recognised and left out, while a complete record that is damaged is refused, never misread.
//
// What follows the last complete record cannot be told apart from outside damage that cut the file
// inside an earlier record, which loses records that were acknowledged. So bytes that were not read
// are never destroyed: before anything cuts them away, the file as it was read is copied beside it,
// under its name + ".unread" (then ".unread-2" …), and the owner can tell the user where.
//
// The file is created owner-only (0600) on the first append; opened with O_APPEND, never through a
// symbolic link and never waiting. One object per file; its owner serialises the calls.
class RecordLog {
public:
    // `largest`: the most bytes the file may hold when it is read (one of DocumentBounds).
    RecordLog(FilePath path, qint64 largest) : path_(std::move(path)), largest_(largest) {}

    const FilePath& path() const { return path_; }

    // The complete records in the file, oldest first; none when no file exists. Also where appending
    // resumes: whatever follows the last complete record is cut off before the next append or clear,
    // after the file has been copied aside when those bytes are unread (foundUnreadBytes). Throws
    // json::DecodeError for a complete record whose checksum does not match, and the read error or
    // refusal of the file (store_io::read) unchanged. Writes nothing.
    std::vector<QByteArray> read();

    // Whether the last read found bytes after the last complete record other than the zeros a crash
    // leaves where a whole append never arrived: records after the last one read may have been lost.
    bool foundUnreadBytes() const { return foundUnread_; }
    // Whether bytes after the last complete record still wait to be cut (and copied aside first when
    // they are unread).
    bool hasTail() const { return tail_; }

    // Where this object copied the file before cutting bytes it could not read; none while it has not.
    const std::optional<FilePath>& setAside() const { return setAside_; }
    // Called with the copy's place right after the copy is written and before the bytes are cut.
    // Should the call throw, nothing is cut: the bytes stay for the next try.
    void onSetAside(std::function<void(const FilePath&)> kept) { onSetAside_ = std::move(kept); }

    // Appends the records in one write and flushes them (fdatasync), and with them whatever was
    // appended without a flush before. On failure the error is thrown and the file is cut back to what
    // it held before, so a record whose append failed is never read back.
    void append(const std::vector<QByteArray>& records);
    // As append, without the flush: the records reach stable storage with the next append, or when the
    // system writes them back by itself. For records whose owner can do without them after a power
    // cut; an end of the process loses nothing. A power cut in the meantime may leave them cut short,
    // which the next read tells as bytes it could not read.
    void appendUnflushed(const std::vector<QByteArray>& records);

    // Opens the file for appending, creating it (with its folder flushed) when it does not exist:
    // proves that records can be appended, and appends none.
    void open() { descriptor(); }

    // Empties the file durably; does nothing when there is nothing to empty.
    void clear();

    // The bytes of the complete records the file holds.
    qint64 size() const { return end_; }

private:
    // The file opened for appending, created (with its folder flushed) when it does not exist yet.
    int descriptor();
    // Cuts off whatever follows the last complete record.
    void cutBack(int fd);
    // The records framed, appended in one write and flushed when `flush` says so.
    void write(const std::vector<QByteArray>& records, bool flush);
    // Copies the file as it was read beside it, once, when the read left unread bytes.
    void keepUnread();

    FilePath path_;
    qint64 largest_;
    sys::Descriptor file_;
    qint64 end_ = 0;
    bool tail_ = false;          // bytes past end_ that must go before the next append
    bool unflushedName_ = false; // the file was created but its folder not yet flushed
    bool foundUnread_ = false;
    QByteArray unread_; // the whole file as read, while its unread bytes still wait to be copied
    std::optional<FilePath> setAside_;
    std::function<void(const FilePath&)> onSetAside_;
};

} // namespace kivo
