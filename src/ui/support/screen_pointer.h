#pragma once

#include <QPoint>

#include <functional>

// Where the pointer is on the screen, in the interface's coordinates, as the avatars read it to turn
// towards it: once a frame of their clock, however many avatars are shown.
namespace kivo::ScreenPointer {

using Source = std::function<QPoint()>;

// The position for the current frame of the avatars' clock.
QPoint thisFrame();

// Replaces how the position is found; an empty source puts QCursor::pos() back. The application
// gives one that does not wait on the window system where QCursor::pos() would.
void setSource(Source source);

} // namespace kivo::ScreenPointer
