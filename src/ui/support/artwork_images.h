#pragma once

#include <QByteArray>
#include <QImage>

namespace kivo::ArtworkImages {

// A project's picture decoded from its stored bytes (at most 1024 pixels a side), null when the bytes
// are no picture. Every folder illustration of a grid and the editor's preview repaint often, so the
// pictures are remembered: each distinct byte array is decoded once, and the few dozen used last are
// kept. Main thread only.
QImage decoded(const QByteArray& bytes);

} // namespace kivo::ArtworkImages
