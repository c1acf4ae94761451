#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the folder cover materials (kraft paper, acrylic, carton, hologram, leather, denim,
// wood, galaxy, marble, metal, jelly, linen), drawn by the program itself rather than shipped: each
// 512 × 512, opaque and seamless, made from its own fixed seed, so that every run on every machine
// gets the same pixels. Callers stretch them over what they cover; tiling them works as well.
namespace kivo::TextureLibrary {

inline constexpr int textureSide = 512;

// The twelve names, "TextureKraft" … "TextureLinen", in the order above.
const QStringList& names();

// The picture called `name`, made on first use and kept for the rest of the run; null for a name not
// among the twelve. Safe to call from any thread at once (the studio's canvas asks from its render
// thread): a picture is made once, and a caller asking while it is being made waits for it.
QImage image(const QString& name);

// The picture called `name` made afresh, whatever was kept; null for an unknown name.
QImage draw(const QString& name);

} // namespace kivo::TextureLibrary
