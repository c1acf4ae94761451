#pragma once

// The contact sheets of kivo-render-gallery, one function per sheet. Each draws a finished picture
// that a developer looks at after changing what it shows. A sheet's own measures and helpers live in
// a namespace named after it (`forms`, `trace`…): the sheets are compiled together, and each names
// its page, margins and labels as the others do.

#include <QByteArray>
#include <QImage>

namespace kivo::gallery {

// The eighteen outlines and the two parts layers, filled flat on the 100-unit grid, each with its
// name, its bounding box and a cross at the face centre of its preset.
QImage outlinesSheet();

// Every outline and parts layer baked at 64 and 128 texels: the coverage mask, the packed normals as
// colours and the occlusion codes as grey, texels without surface in the panel colour.
QImage formsSheet();

// Every outline and parts layer in the plastic look, still, at pitch 20°: turned by 0°, 35° and 150°
// under a light from 265° and from 45°, at 128 device pixels and at 300 with the rim stroke.
QImage plasticSheet();

// The eighteen types in the four shadings at rest, then turns, tilts, a jump and a squash, the
// moods' faces with a blink, a wink and a laugh, a mouth face, the halo at four angles and three
// lights, each in the four shadings.
QImage framesSheet();

} // namespace kivo::gallery

namespace kivo::gallery {

// Ten seconds of the pose simulation per mood (seed 0.5), with the pointer away and circling, as
// strip charts of the pose's channels on one scale per channel: the motion's character at a glance.
QImage traceSheet();
// The same runs, one row per step, for a closer look in a spreadsheet.
QByteArray traceCsv();

} // namespace kivo::gallery

namespace kivo::gallery {

// The project's folder icon for each colour name, no colour and two hexadecimal colours: plain, with
// a symbol, with a picture as its badge and with the picture as the whole icon.
QImage folderIconsSheet();

} // namespace kivo::gallery

namespace kivo::gallery {

// The fourteen cover materials, the user's own picture among them, on a mint folder and on a brown
// one as the sticker composition dresses them, each column under the bare texture it is made from.
QImage materialsSheet();

} // namespace kivo::gallery

namespace kivo::gallery {

// The sticker composition on the kraft material: every kind of sticker (emoji, badges and pictures
// with and without their border, labels, each washi pattern, each polaroid clip, the buddies), some
// turned by 20° and scaled by 1.5, to be held next to the studio's canvas: a sticker stands and leans
// the same way in both.
QImage stickersSheet();

} // namespace kivo::gallery
