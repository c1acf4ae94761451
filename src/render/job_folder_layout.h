#pragma once

namespace kivo::JobFolderLayout {

// Where one preview card stands in a project's folder illustration. The measures are fractions of
// the illustration's width w and height h, so one layout serves a grid tile and the editor alike.
// Before its offset a card sits centred on the bottom edge; it turns about its own centre.
struct Card {
    double width;  // of w
    double height; // of h
    double angle;  // degrees, clockwise
    double x;      // offset, of w
    double y;      // offset, of h (negative is up)
};

// How many cards the illustration shows for `files` preview files: at most three.
int cardCount(int files);

// Card `index` of `count` cards (count at most three), at rest or fanned out while hovered. At rest
// they lean at fixed angles; hovered they fan out evenly about the middle one.
Card card(int count, int index, bool hovered);

} // namespace kivo::JobFolderLayout
