#pragma once

#include "app/pages/sticker_studio/sticker_buddies.h"
#include "app/pages/sticker_studio/sticker_canvas.h"
#include "app/pages/sticker_studio/sticker_cover.h"
#include "app/pages/sticker_studio/sticker_custom.h"
#include "app/pages/sticker_studio/sticker_emoji.h"
#include "app/pages/sticker_studio/sticker_labels.h"
#include "app/pages/sticker_studio/sticker_picture_load.h"
#include "app/pages/sticker_studio/sticker_polaroid.h"
#include "app/view_model/kivo_view_model.h"
#include "app/view_model/notice.h"
#include "core/appearance/folder_metadata.h"
#include "core/engine/image_chooser.h"
#include "core/stickers/random_source.h"
#include "core/stickers/sticker_design.h"
#include "render/folder_styling.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

// The sticker studio of one open sheet: the design being dressed onto one project's folder, and the
// sheet's own business (the project, the header's whole-design commands, the footer's notice and
// applying, the side panel's tab). Each panel and tool of the sheet is a part of its own, which the
// view that shows it binds to: the canvas with its toolbar, the folder's cover, and one part for each
// kind of tab. All parts act on the one design, which lives as long as the sheet, however often the
// views are rebuilt. It changes state only; animating a change is the views' business.
//
// Lives on the interface's thread. Applying renders, encodes and styles the folder there, to the end,
// before the interface updates again.
class StickerStudio : public QObject {
    Q_OBJECT

    // Given once, by the page that opens the sheet; kept for the studio's life.
    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // Of the working copy: the id (upper-case UUID text) and the name.
    Q_PROPERTY(QString projectId READ projectId NOTIFY projectChanged)
    Q_PROPERTY(QString projectName READ projectName NOTIFY projectChanged)
    // The footer's notice; it stays until another replaces it.
    Q_PROPERTY(kivo::Notice feedbackNotice READ feedbackNotice NOTIFY feedbackNoticeChanged)
    Q_PROPERTY(bool isApplying READ isApplying NOTIFY isApplyingChanged)
    // The side panel's tab by its raw value (its label); a text that names no tab changes nothing. The
    // fixed table of tabs {id, label, icon} (id = raw value).
    Q_PROPERTY(QString activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)
    Q_PROPERTY(QVariantList stickerTabs READ stickerTabs CONSTANT)

    // The parts.
    Q_PROPERTY(kivo::StickerCanvas* canvas READ canvas CONSTANT)
    Q_PROPERTY(kivo::StickerCover* cover READ cover CONSTANT)
    Q_PROPERTY(kivo::StickerLabels* labels READ labels CONSTANT)
    Q_PROPERTY(kivo::StickerEmoji* emoji READ emoji CONSTANT)
    Q_PROPERTY(kivo::StickerCustom* custom READ custom CONSTANT)
    Q_PROPERTY(kivo::StickerPolaroid* polaroid READ polaroid CONSTANT)
    Q_PROPERTY(kivo::StickerBuddies* buddies READ buddies CONSTANT)
    // The picture being read after a pick, while the sheet waits for it.
    Q_PROPERTY(kivo::StickerPictureLoad* pictureLoad READ pictureLoad CONSTANT)

public:
    // The composition of a design, and the folder's styling in the file manager: the real ones unless
    // a test puts others in.
    using Renderer =
        std::function<QImage(const QColor& color, const std::vector<FolderStickerItem>& stickers,
                             const std::optional<QString>& skin, const std::optional<QByteArray>& customSkinData)>;
    using Styler = std::function<FolderStyling::Outcome(FolderMetadata& metadata, const Project& project, bool syncTag,
                                                        const std::vector<FolderGrant>& grants)>;

    // The footer's notices after applying: done only when the icon and the colour label both were.
    static const QString appliedNotice;
    static const QString labelRefusedNotice;
    static const QString iconRefusedNotice;
    static const QString iconsUnsupportedNotice;
    // How long the success notice shows before the sheet is asked to close.
    static constexpr int closeDelayMs = 1200;

    explicit StickerStudio(QObject* parent = nullptr);
    StickerStudio(KivoViewModel* viewModel, QObject* parent = nullptr);

    // The studio for `project`, a copy that need not be saved yet.
    void start(const Project& project);
    // For views: the studio for the project with this id as the view model holds it; an id it does
    // not hold asks at once for the sheet to close.
    Q_INVOKABLE void startWithProject(const QString& id);
    // For views: the studio for a Project value (an editor's unsaved copy), or else for the project
    // whose id is the "id" of a project row.
    Q_INVOKABLE void startWith(const QVariant& project);

    // As the sheet comes on screen: the working copy's design taken once more, without replacing a
    // value by an absent or empty one, nor stickers the studio already holds.
    void onAppear(const Project& project);
    Q_INVOKABLE void onAppear();

    // The header. A random colour, material and two or three emoji stickers; every sticker goes and
    // nothing is selected. Neither saves.
    Q_INVOKABLE void randomizeStickers();
    Q_INVOKABLE void clearStickers();

    // Writes the design into the working copy and saves it; the artwork and the folder stay as they
    // are. Run whenever the sheet closes. Before a project was given, this and applying do nothing.
    Q_INVOKABLE void autoPersistStickers();
    // Renders the design, stores it as the project's full artwork with the design, saves the project
    // and puts the icon and label on its folder; the footer's notice says how that went, and after a
    // success the sheet is asked to close a moment later. Does nothing while it runs.
    Q_INVOKABLE void applyAndSave();

    const StickerDesign& design() const { return design_; }
    // The random source of the random design and the tabs' stickers; the system's unless a test gives
    // another.
    void setRandomSource(RandomSource* random) { random_ = random; }
    Renderer renderer;
    Styler styler;

    // For the parts: they read the one design, change it through publish (which announces every field
    // that changed, on whichever part publishes it), and lay new stickers on top through add.
    void publish(StickerDesign next);
    template <class T>
    void assign(T StickerDesign::*field, T value) {
        StickerDesign next = design_;
        next.*field = std::move(value);
        publish(std::move(next));
    }
    void add(FolderStickerItem sticker);
    RandomSource& random() { return *random_; }
    // The image panel of the view model's interface; none without a view model.
    ImageChooser* imageChooser() const;

    KivoViewModel* viewModel() const { return viewModel_; }
    void setViewModel(KivoViewModel* viewModel);
    QString projectId() const;
    QString projectName() const { return design_.project.name; }
    Notice feedbackNotice() const { return Notice(design_.feedbackNotice); }
    bool isApplying() const { return design_.isApplying; }
    QString activeTab() const;
    void setActiveTab(const QString& tab);
    static QVariantList stickerTabs();

    StickerCanvas* canvas() { return &canvas_; }
    StickerCover* cover() { return &cover_; }
    StickerLabels* labels() { return &labels_; }
    StickerEmoji* emoji() { return &emoji_; }
    StickerCustom* custom() { return &custom_; }
    StickerPolaroid* polaroid() { return &polaroid_; }
    StickerBuddies* buddies() { return &buddies_; }
    StickerPictureLoad* pictureLoad() { return &pictureLoad_; }

Q_SIGNALS:
    // The sheet should go.
    void closeRequested();

    void viewModelChanged();
    void projectChanged();
    void feedbackNoticeChanged();
    void isApplyingChanged();
    void activeTabChanged();

private:
    bool started() const { return !design_.project.id.isNull(); }

    QPointer<KivoViewModel> viewModel_;
    StickerDesign design_;
    SystemRandomSource systemRandom_;
    RandomSource* random_ = &systemRandom_;
    // Asks for the close after a successful apply; it goes with the studio, so a sheet closed by hand
    // meanwhile is never closed again.
    QTimer closeTimer_;

    StickerCanvas canvas_{*this};
    StickerCover cover_{*this};
    StickerLabels labels_{*this};
    StickerEmoji emoji_{*this};
    StickerCustom custom_{*this};
    StickerPolaroid polaroid_{*this};
    StickerBuddies buddies_{*this};
    StickerPictureLoad pictureLoad_{*this};
};

// Emits `changed` of `part` when `field` differs between the design before a change and after it.
template <class Part, class T>
void announceChange(const StickerDesign& before, const StickerDesign& after, T StickerDesign::*field, Part* part,
                    void (Part::*changed)()) {
    if (!(before.*field == after.*field)) {
        Q_EMIT(part->*changed)();
    }
}

} // namespace kivo
