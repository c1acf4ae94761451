#pragma once

#include "render/folder_styling.h"

#include <QString>

// What the folder's look in the file manager, put on or taken off at the user's request (the project
// editor's two immediate buttons, the projects page's menu), says it did: done only when the icon and
// the label both were, since a label the folder refused leaves the colour unchanged where file managers
// show labels; each part left undone is named.
namespace kivo::FolderStylingTexts {

// "Đổi màu folder trong trình quản lý tệp ngay". `iconsSupported`: whether this desktop shows a
// folder's own icon at all, which says why an icon was not set.
QString restyled(const FolderStyling::Outcome& outcome, bool iconsSupported);
// "Khôi phục icon gốc trong trình quản lý tệp".
QString restored(const FolderStyling::Outcome& outcome);

} // namespace kivo::FolderStylingTexts
