/*
 * Works out a file's size for views, capping the unsigned count before the signed conversion.
 */
#include "app/pages/studio/studio_values.h"

#include <algorithm>
#include <limits>

namespace kivo {

double StudioFileValue::size() const {
    return file ? double(qint64(std::min<std::uint64_t>(file->identity.size, std::numeric_limits<qint64>::max()))) : 0;
}

} // namespace kivo

#include "moc_studio_values.cpp"
