#include "render/job_folder_layout.h"

#include <algorithm>
#include <cmath>

namespace kivo::JobFolderLayout {

int cardCount(int files) {
    return std::clamp(files, 0, 3);
}

Card card(int count, int index, bool hovered) {
    // The card's place from the middle of the fan: −1, 0, 1 for three cards, ±0.5 for two.
    const double centre = index - (count - 1) / 2.0;
    const double restAngle = index == 0 ? -11 : index == 1 ? 3 : 16;
    const double restRise = index == 1 ? 0.285 : 0.265;
    return Card{
        .width = index == 1 ? 0.39 : 0.34,
        .height = index == 2 ? 0.53 : 0.63,
        .angle = hovered ? 25 * centre : restAngle,
        .x = centre * (hovered ? 0.25 : 0.195),
        .y = -(hovered ? 0.36 - 0.025 * std::abs(centre) : restRise),
    };
}

} // namespace kivo::JobFolderLayout
