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

KivoViewModel* PreviewFixturesQml::debugModel() {
    Snapshot sample = PreviewFixtures::sample();
    sample.state.settings.debug = true;
    auto* model = new KivoViewModel(sample);
    model->setParent(this);
    return model;
}

KivoViewModel* PreviewFixturesQml::storageReviewModel() {
    auto* model = new KivoViewModel(PreviewFixtures::sample());
    model->showPreviewStorage(PreviewFixtures::storageSample(), true);
    model->setParent(this);
    return model;
}

KivoViewModel* PreviewFixturesQml::sortingScene(const QString& scene) {
    auto model = PreviewFixtures::sortingScene(scene);
    model->setParent(this);
    return model.release();
}

KivoViewModel* PreviewFixturesQml::projectsScene(const QString& scene) {
    auto model = PreviewFixtures::projectsScene(scene);
    model->setParent(this);
    return model.release();
}

KivoViewModel* PreviewFixturesQml::aiSettingsScene() {
    auto model = PreviewFixtures::aiSettingsScene();
    model->setParent(this);
    return model.release();
}

KivoViewModel* PreviewFixturesQml::studioScene() {
    auto model = PreviewFixtures::studioScene();
    model->setParent(this);
    return model.release();
}

KivoViewModel* PreviewFixturesQml::aiWorkbenchScene(bool withDraft) {
    auto model = PreviewFixtures::aiWorkbenchScene(withDraft);
    model->setParent(this);
    return model.release();
}

void PreviewFixturesQml::showStudioScene(KivoViewModel* model, const QString& scene) {
    if (model) PreviewFixtures::showStudioScene(*model, scene);
}

KivoViewModel* PreviewFixturesQml::historyScene(const QString& scene) {
    auto model = PreviewFixtures::historyScene(scene);
    model->setParent(this);
    return model.release();
}

KivoViewModel* PreviewFixturesQml::planScene(const QString& scene) {
    auto model = PreviewFixtures::planScene(scene);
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

QVariantList Companions::all() const {
    QVariantList records;
    for (const CompanionBuddyInfo& buddy : allCompanionBuddies()) {
        records.append(QVariantMap{{QStringLiteral("id"), buddy.id},
                                   {QStringLiteral("name"), buddy.name},
                                   {QStringLiteral("emoji"), buddy.emoji},
                                   {QStringLiteral("tagline"), buddy.tagline},
                                   {QStringLiteral("type"), buddy.type ? json::rawValue(*buddy.type) : QString()},
                                   {QStringLiteral("defaultColor"), buddy.defaultColor},
                                   {QStringLiteral("isClassic2D"), buddy.isClassic2D()}});
    }
    return records;
}

namespace {

QVariantMap presetRecord(UsagePreset preset) {
    const UsagePresetInfo& info = UsagePresets::info(preset);
    return {{QStringLiteral("id"), info.id},         {QStringLiteral("title"), info.title},
            {QStringLiteral("symbol"), info.symbol}, {QStringLiteral("folders"), info.folders},
            {QStringLiteral("example"), info.example}, {QStringLiteral("detail"), info.detail}};
}

} // namespace

QVariantList Presets::all() const {
    QVariantList records;
    for (const UsagePreset preset : UsagePresets::allCases) {
        records.append(presetRecord(preset));
    }
    return records;
}

QVariant Presets::info(const QString& id) const {
    const auto preset = json::fromRawValue<UsagePreset>(id);
    return preset ? presetRecord(*preset) : QVariantMap();
}

} // namespace kivo
