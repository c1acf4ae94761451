/*
 * Passes on the four change signals of the shared fields as the part's own, signal to signal, so
 * that a part's properties can name them in NOTIFY.
 */
#include "app/pages/studio/studio_part.h"

namespace kivo {

StudioPart::StudioPart(StudioFields& fields) : fields_(fields) {
    connect(&fields, &StudioFields::fieldsChanged, this, &StudioPart::fieldsChanged);
    connect(&fields, &StudioFields::derivedChanged, this, &StudioPart::derivedChanged);
    connect(&fields, &StudioFields::namingChanged, this, &StudioPart::namingChanged);
    connect(&fields, &StudioFields::documentChanged, this, &StudioPart::documentChanged);
}

} // namespace kivo

#include "moc_studio_part.cpp"
