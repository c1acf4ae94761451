#include "app/pages/studio/studio_part.h"

#include "app/pages/studio/studio_page.h"

namespace kivo {

StudioPart::StudioPart(StudioPage& page) : page_(page) {
    connect(&page, &StudioPage::fieldsChanged, this, &StudioPart::fieldsChanged);
    connect(&page, &StudioPage::derivedChanged, this, &StudioPart::derivedChanged);
    connect(&page, &StudioPage::namingChanged, this, &StudioPart::namingChanged);
    connect(&page, &StudioPage::documentChanged, this, &StudioPart::documentChanged);
}

} // namespace kivo

#include "moc_studio_part.cpp"
