#pragma once

#include "core/models/file_record.h"
#include "core/models/project.h"

#include <QByteArrayList>
#include <QVariantMap>

namespace kivo {

// The records views list, as rows of a KeyedListModel: plain values under the names below, the
// key under "id". Views that need more of a record add its name here.
namespace ViewRows {

// id (upper-case UUID text), name, folder (path).
extern const QByteArrayList projectRoles;
QVariantMap project(const Project& project);

// id (the path), name, fileExtension, confidence (the state's raw value: "Ready", "Probably",
// "No Idea").
extern const QByteArrayList fileRoles;
QVariantMap file(const Classification& file);

} // namespace ViewRows

} // namespace kivo
