/*
 * Makes the odd file system items that tests put in a document's place, and holds the message
 * expected for each. A test takes the list from specialItems(), creates an item with
 * makeSpecialItem() and compares what the reader says with refusalOf(). System calls that fail
 * while an item is being made end in an exception. releaseReaders() is the way out for a reader
 * stuck on a FIFO.
 */
#include "support/special_files.h"

#include "support/temp_dir.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace kivo::testing {

namespace {

[[noreturn]] void failed(const char* what, const FilePath& path) {
    throw std::runtime_error(std::string(what) + " failed for " + path.nativeBytes() + ": " + std::strerror(errno));
}

void makeSocket(const FilePath& path) {
    const std::string native = path.nativeBytes();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit as well: where sun_path holds 108 bytes, a path of 107 is
    // accepted and one of 108 refused.
    if (native.size() >= sizeof address.sun_path) {
        throw std::runtime_error("socket path too long: " + native);
    }
    std::memcpy(address.sun_path, native.c_str(), native.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor does not remove the name that bind() created, so the socket item
    // stays on disk with nobody listening.
    if (fd >= 0) ::close(fd);
    if (!bound) failed("bind", path);
}

// The numbers of /dev/zero.
const dev_t zeroDevice = makedev(1, 5);

} // namespace

const char* describe(SpecialItem item) {
    switch (item) {
    case SpecialItem::fifo:
        return "a FIFO";
    case SpecialItem::socket:
        return "a socket";
    case SpecialItem::folder:
        return "a folder";
    case SpecialItem::linkToDevice:
        return "a link to /dev/zero";
    case SpecialItem::device:
        return "a device node";
    case SpecialItem::sparse:
        return "a sparse file";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new item lacks its case.
    return "?";
}

QString refusalOf(SpecialItem item, const QString& name, const QString& bound) {
    switch (item) {
    case SpecialItem::fifo:
        return name + QStringLiteral(": Đây là ống dẫn có tên (FIFO), không phải tệp thông thường");
    case SpecialItem::socket:
        return name + QStringLiteral(": Đây là điểm kết nối giữa các chương trình (socket), không phải tệp thông "
                                     "thường");
    case SpecialItem::folder:
        return name + QStringLiteral(": Đây là thư mục, không phải tệp");
    case SpecialItem::linkToDevice:
        // The link itself is what gets refused, so the text says nothing of the device it leads
        // to.
        return name + QStringLiteral(": Đường dẫn đi qua liên kết tượng trưng");
    case SpecialItem::device:
        return name + QStringLiteral(": Đây là tệp thiết bị, không phải tệp thông thường");
    case SpecialItem::sparse:
        // The size is fixed text matching sparseSize: 2,147,483,648 bytes / 10^9 is about 2.147,
        // written 2,15 with a decimal comma. Changing that constant means changing this text.
        return name + QStringLiteral(": Tệp lớn 2,15 GB, vượt giới hạn ") + bound +
               QStringLiteral(" của loại tệp dữ liệu này");
    }
    return {};
}

std::vector<SpecialItem> specialItems() {
    std::vector<SpecialItem> items = {SpecialItem::fifo, SpecialItem::socket, SpecialItem::folder,
                                      SpecialItem::linkToDevice, SpecialItem::sparse};
    const TempDir probe;
    // Whether device nodes are allowed is found by making one; the probe folder takes it away
    // again on return.
    if (::mknod((probe / "device").nativeBytes().c_str(), S_IFCHR | 0600, zeroDevice) == 0) {
        items.push_back(SpecialItem::device);
    }
    return items;
}

// The path should be free: an existing item makes every kind but the folder fail, while a folder
// already there is accepted as it is.
void makeSpecialItem(SpecialItem item, const FilePath& path, qint64 size) {
    makeFolder(path.parent());
    const std::string native = path.nativeBytes();
    switch (item) {
    case SpecialItem::fifo:
        if (::mkfifo(native.c_str(), 0600) != 0) failed("mkfifo", path);
        return;
    case SpecialItem::socket:
        makeSocket(path);
        return;
    case SpecialItem::folder:
        makeFolder(path);
        return;
    case SpecialItem::linkToDevice:
        makeSymlink(QStringLiteral("/dev/zero"), path);
        return;
    case SpecialItem::device:
        if (::mknod(native.c_str(), S_IFCHR | 0600, zeroDevice) != 0) failed("mknod", path);
        return;
    case SpecialItem::sparse: {
        const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Growing an empty file with ftruncate() sets its length without writing data, so even 2
        // GiB takes no data blocks where the file system supports holes.
        const bool made = fd >= 0 && ::ftruncate(fd, size) == 0;
        if (fd >= 0) ::close(fd);
        if (!made) failed("ftruncate", path);
        return;
    }
    }
}

void releaseReaders(const FilePath& path) {
    struct stat info {};
    // lstat() keeps a symbolic link from being followed, and the type check keeps other items from
    // being opened for writing.
    if (::lstat(path.nativeBytes().c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) {
        return;
    }
    // Opening the write end wakes a reader blocked in open(), and closing it lets that reader see
    // end of file. With no reader, O_NONBLOCK makes the open fail at once instead of waiting.
    const int fd = ::open(path.nativeBytes().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
}

} // namespace kivo::testing
