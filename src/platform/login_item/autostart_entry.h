#pragma once

#include "core/base/file_path.h"
#include "platform/login_item/login_item.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kivo {

// The login item as desktop sessions know it: the desktop entry "kivo.desktop" in the user's
// autostart folder (<configuration folder>/autostart), which the session starts at login. The entry
// starts the program with "--background": at login it comes up in the tray and with the desktop
// mascot, not with its window. The entry is Kivo's whichever Kivo program it names: the running one
// switches it off by removing it, and rewrites it for itself at start (KivoApp's setup).
class AutostartEntry : public LoginItem {
public:
    // `configFolder` is the user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config);
    // `program` is the absolute path of the program the entry starts.
    AutostartEntry();
    AutostartEntry(FilePath configFolder, QString program);

    const FilePath& path() const { return path_; }

    bool enabled() const override;
    bool current() const override;
    // Replaces the entry at once (temporary file and rename), creating the autostart folder when
    // missing. Throws KivoError when the program's path cannot be written in an entry.
    void registerItem() override;
    // An absent entry is not an error.
    void unregisterItem() override;

private:
    // The entry's bytes; none when it cannot be read.
    std::optional<QByteArray> read() const;

    FilePath path_;
    QString program_;
};

} // namespace kivo
