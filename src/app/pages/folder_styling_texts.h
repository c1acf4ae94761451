#pragma once

#include "render/folder_styling.h"

#include <QString>

// What the project editor's two immediate buttons say of the folder's look: done only when the icon
// and the label both were, since a label the folder refused leaves the colour unchanged where file
// managers show labels.
namespace kivo::FolderStylingTexts {

// "Đổi màu folder trong trình quản lý tệp ngay".
QString restyled(const FolderStyling::Outcome& outcome);
// "Khôi phục icon gốc trong trình quản lý tệp".
QString restored(const FolderStyling::Outcome& outcome);

} // namespace kivo::FolderStylingTexts
