/*
 * Hands QML ready-made view models built by PreviewFixtures or PreviewStage, along with a sorting
 * flight and sample file rows. The models arrive in smart pointers, take this object as parent and
 * leave as raw pointers. None is cached, so repeated calls add up models that stay until this
 * object is destroyed, unless they are deleted sooner.
 */
#include "ui/preview/preview_fixtures_qml.h"

#include "app/preview/preview_fixtures.h"
#include "app/preview/preview_stage.h"
#include "app/view_model/view_rows.h"

namespace kivo {

// desktopFolder_ is declared before desktop_, so the folder exists when its path is read here and
// is removed only after the desktop objects are gone. Keep that order in the class.
PreviewFixturesQml::PreviewFixturesQml(QObject* parent)
    : QObject(parent), desktop_(DesktopObjects::inFolder(FilePath::absolute(desktopFolder_.path()))) {}

PreviewFixturesQml::~PreviewFixturesQml() = default;

KivoViewModel* PreviewFixturesQml::model() {
    auto model = PreviewFixtures::model();
    // The parent is set before release(), so the model has an owner throughout. The other methods
    // that return a model follow the same steps.
    model->setParent(this);
    return model.release();
}

KivoViewModel* PreviewFixturesQml::debugModel() {
    Snapshot sample = PreviewFixtures::sample();
    // Changed in the local sample before the model is built from it, so the model starts with the
    // setting on.
    sample.state.settings.debug = true;
    auto model = PreviewStage::viewModel(sample);
    model->setParent(this);
    return model.release();
}

KivoViewModel* PreviewFixturesQml::storageReviewModel() {
    auto model = PreviewStage::viewModel(PreviewFixtures::sample());
    // Unlike the debug setting, the measurement is applied to the finished model.
    PreviewStage::showStorage(*model, PreviewFixtures::storageSample(), true);
    model->setParent(this);
    return model.release();
}

KivoViewModel* PreviewFixturesQml::sortingScene(const QString& scene) {
    auto model = PreviewFixtures::sortingScene(scene);
    model->setParent(this);
    return model.release();
}

SortingFlight PreviewFixturesQml::sortingFlight(QPointF start, QPointF end, const QString& projectID) const {
    // An id that does not parse becomes a default Uuid instead of an error. The flight's own id is
    // new on each call, so two flights between the same points stay distinct.
    return SortingFlight{newUuid(), QString(), parseUuid(projectID).value_or(Uuid()), start, end, QImage()};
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
    // A null model, which QML can pass, is ignored.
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

} // namespace kivo

#include "moc_preview_fixtures_qml.cpp"
