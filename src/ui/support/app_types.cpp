#include "ui/support/app_types.h"

#include "app/desktop/companion_buddies.h"
#include "app/view_model/preview_fixtures.h"
#include "app/view_model/view_rows.h"

namespace kivo {

KivoViewModel* PreviewFixturesQml::model() {
    auto model = PreviewFixtures::model();
    model->setParent(this);
    return model.release();
}

QVariantList PreviewFixturesQml::fileRows() const {
    QVariantList rows;
    for (const FileRecord& record : PreviewFixtures::sampleRecords()) {
        rows.append(ViewRows::fileRecord(record));
    }
    return rows;
}

QString Pages::symbol(const QString& page) const {
    const auto found = json::fromRawValue<Page>(page);
    return found ? pageSymbol(*found) : QString();
}

QString Companions::sidebarEmoji(const QString& storedType) const {
    return sidebarCompanionEmoji(storedType);
}

} // namespace kivo
