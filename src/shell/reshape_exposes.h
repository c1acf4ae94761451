#pragma once

#include <QRect>
#include <QRegion>

#include <deque>

namespace kivo {

// The exposes that growing a window's shape brings, told apart from every other. The X server
// keeps nothing of a window outside its shape, so it exposes what a larger shape uncovers; Qt
// answers each expose by drawing and sending the whole window again. When the shape grew inside a
// frame that draws the shaped item anew (the desktop mascot follows its outline frame by frame),
// that frame's pixels reach the server right after the new shape, and those exposes ask for
// nothing that is not already on its way.
//
// Regions and rectangles are in the window's device pixels, as the server speaks of them.
class ReshapeExposes {
public:
    // The shape grew by `uncovered` in a frame that draws everything inside the new shape: the
    // exposes of it are settled. On a busy machine they may come after the next frames' reshapes,
    // so what the last few such frames uncovered is kept, and no more: pixels whose expose never
    // came (the window was hidden there) must not settle an expose with another cause for long.
    void reshapedInFrame(const QRegion& uncovered);
    // The shape changed outside such a frame: every expose needs its frame.
    void reshapedAlone();

    // One expose event: its rectangle and how many more of its series follow. True when the frame
    // that uncovered `rect` draws it, and the event may be dropped: `rect` lies in what the frame
    // uncovered, or is the rectangle around it, which a server sends for a region of many pieces.
    // A series is dropped whole or passed on whole from its first passed event, as Qt draws a
    // series once its last event arrives.
    bool settled(const QRect& rect, int following);

private:
    std::deque<QRegion> uncovered_; // by the latest frames' reshapes, oldest first
    bool passingSeries_ = false;
};

} // namespace kivo
