#pragma once

// The previews' sample as the preview scenes and the Qt Quick tests reach it (PreviewFixtures in the
// module Kivo.preview, which the program does not contain).

#include "app/desktop/desktop_objects.h"
#include "app/pages/sorting/sorting_flight.h"
#include "app/view_model/kivo_view_model.h"

#include <QObject>
#include <QTemporaryDir>

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace kivo {

// Design-time sample view models for the previews.
class PreviewFixturesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PreviewFixtures)
    QML_SINGLETON
    // The desktop objects every view of a scene shares, over a temporary folder of the scene's own.
    Q_PROPERTY(kivo::DesktopObjects* desktop READ desktop CONSTANT)

public:
    explicit PreviewFixturesQml(QObject* parent = nullptr);
    ~PreviewFixturesQml() override;

    kivo::DesktopObjects* desktop() { return desktop_.get(); }
    // A new view model over a new sample, owned by this object so that no collection takes it from
    // the preview that holds it.
    Q_INVOKABLE kivo::KivoViewModel* model();
    // The same with diagnostics switched on in the settings.
    Q_INVOKABLE kivo::KivoViewModel* debugModel();
    // The same with the sample's storage measurement under review.
    Q_INVOKABLE kivo::KivoViewModel* storageReviewModel();
    // The same for one of the sorting page's scenes (PreviewFixtures::sortingScene).
    Q_INVOKABLE kivo::KivoViewModel* sortingScene(const QString& scene);
    // A card flying from `start` to `end` into the tile of the project with this id, without a picture.
    Q_INVOKABLE kivo::SortingFlight sortingFlight(QPointF start, QPointF end, const QString& projectID) const;
    // The same for the projects page (PreviewFixtures::projectsScene).
    Q_INVOKABLE kivo::KivoViewModel* projectsScene(const QString& scene);
    // The same for the online-AI settings (PreviewFixtures::aiSettingsScene).
    Q_INVOKABLE kivo::KivoViewModel* aiSettingsScene();
    // The studio page's scene (PreviewFixtures::studioScene).
    Q_INVOKABLE kivo::KivoViewModel* studioScene();
    // The studio's online-AI tool (PreviewFixtures::aiWorkbenchScene).
    Q_INVOKABLE kivo::KivoViewModel* aiWorkbenchScene(bool withDraft);
    // Puts the studio scene's preview panel into one of its states (PreviewFixtures::showStudioScene).
    Q_INVOKABLE void showStudioScene(kivo::KivoViewModel* model, const QString& scene);
    // The same for one of the history page's scenes (PreviewFixtures::historyScene).
    Q_INVOKABLE kivo::KivoViewModel* historyScene(const QString& scene);
    // The same for one of the plan sheet's scenes (PreviewFixtures::planScene).
    Q_INVOKABLE kivo::KivoViewModel* planScene(const QString& scene);
    // The sample's files of every kind, as rows of ViewRows::fileRecord.
    Q_INVOKABLE QVariantList fileRows() const;

private:
    QTemporaryDir desktopFolder_;
    std::unique_ptr<kivo::DesktopObjects> desktop_;
};

} // namespace kivo
