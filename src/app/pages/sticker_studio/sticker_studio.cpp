#include "app/pages/sticker_studio/sticker_studio.h"

#include "app/view_model/folder_styling_texts.h"
#include "core/stickers/sticker_commands.h"
#include "platform/pictures/remembered_pictures.h"
#include "render/folder_styling.h"
#include "render/sticker_composition.h"

#include <utility>

namespace kivo {

// The icon reaches file managers through the desktop's folder metadata, so the texts name the file
// manager the user has.
const QString StickerStudio::appliedNotice =
    QStringLiteral("✓ Đã dán sticker và đổi icon ngoài trình quản lý tệp thành công!");
// The icon lives in the desktop's metadata, the label on the folder: an immutable folder or a
// read-only mount takes the one and refuses the other.
const QString StickerStudio::labelRefusedNotice =
    QStringLiteral("⚠️ Đã dán sticker và đổi icon nhưng không ghi được nhãn màu lên thư mục ") +
    FolderStylingTexts::labelRefusedWhy();
const QString StickerStudio::iconRefusedNotice = QStringLiteral(
    "⚠️ Đã lưu nhưng không thể gán icon ngoài trình quản lý tệp (kiểm tra quyền thư mục).");
// Where the desktop cannot show folder icons at all, the permission hint would send the user after a
// fault that is not there.
const QString StickerStudio::iconsUnsupportedNotice = QStringLiteral(
    "⚠️ Đã lưu nhưng trình quản lý tệp trên máy này không hỗ trợ icon thư mục riêng.");

StickerStudio::StickerStudio(QObject* parent) : StickerStudio(nullptr, parent) {}

StickerStudio::StickerStudio(KivoViewModel* viewModel, QObject* parent)
    : QObject(parent),
      renderer([](const QColor& color, const std::vector<FolderStickerItem>& stickers,
                  const std::optional<QString>& skin, const std::optional<QByteArray>& customSkinData) {
          return FolderStyling::generateStickeredFolder(color, stickers, skin, customSkinData,
                                                        RememberedPictures::decodeForDrawing);
      }),
      styler(
          [](FolderMetadata& metadata, const Project& project, bool syncTag, const std::vector<FolderGrant>& grants) {
              return FolderStyling::applyToFileManager(metadata, RememberedPictures::decodeForDrawing, project, syncTag,
                                                       grants);
          }),
      viewModel_(viewModel) {
    closeTimer_.setSingleShot(true);
    // A coarse timer may fire a little early; the success notice gets its full time.
    closeTimer_.setTimerType(Qt::PreciseTimer);
    closeTimer_.setInterval(closeDelayMs);
    connect(&closeTimer_, &QTimer::timeout, this, &StickerStudio::closeRequested);
}

void StickerStudio::setViewModel(KivoViewModel* viewModel) {
    // One view model for the studio's life: the sheet is opened for it.
    if (viewModel_ || !viewModel) {
        return;
    }
    viewModel_ = viewModel;
    Q_EMIT viewModelChanged();
}

ImageChooser* StickerStudio::imageChooser() const {
    return viewModel_ ? viewModel_->imageChooser() : nullptr;
}

void StickerStudio::start(const Project& project) {
    publish(StickerDesign::fromProject(project));
}

void StickerStudio::startWithProject(const QString& id) {
    const std::optional<Project> project = viewModel_ ? viewModel_->project(parseUuid(id)) : std::nullopt;
    if (!project) {
        Q_EMIT closeRequested();
        return;
    }
    start(*project);
}

void StickerStudio::startWith(const QVariant& project) {
    if (project.metaType() == QMetaType::fromType<Project>()) {
        start(project.value<Project>());
        return;
    }
    startWithProject(project.toMap().value(QStringLiteral("id")).toString());
}

void StickerStudio::onAppear(const Project& project) {
    publish(design_.appeared(project));
}

void StickerStudio::onAppear() {
    onAppear(design_.project);
}

void StickerStudio::randomizeStickers() {
    publish(design_.randomized(*random_));
}

void StickerStudio::clearStickers() {
    publish(design_.cleared());
}

void StickerStudio::add(FolderStickerItem sticker) {
    publish(StickerCommands::adding(design_, std::move(sticker)));
}

void StickerStudio::autoPersistStickers() {
    // A sheet that closes because its project was not found has nothing to save.
    if (!started()) {
        return;
    }
    StickerDesign next = design_;
    next.project = design_.designedProject();
    publish(next);
    if (viewModel_) {
        viewModel_->projects()->saveDesign(design_.project);
    }
}

void StickerStudio::applyAndSave() {
    if (design_.isApplying || !viewModel_ || !started()) {
        return;
    }
    assign(&StickerDesign::isApplying, true);

    const QColor color = StickerCover::drawnColor(design_.folderColor);
    // At pixel ratio 1, whatever the screen: 512 × 512 keeps the PNG far below what the engine
    // accepts as artwork.
    const QImage picture = renderer(color, design_.stickers, design_.folderSkin, design_.customSkinData);
    StickerDesign next = design_;
    if (const std::optional<QByteArray> png = FolderStyling::pngData(picture)) {
        next.project.folderArtwork = *png;
        next.project.folderArtworkFull = true;
    }
    next.project = next.designedProject();
    publish(next);
    viewModel_->projects()->saveDesign(design_.project);

    const std::shared_ptr<FolderMetadata>& metadata = viewModel_->folderMetadata();
    const FolderStyling::Outcome styled =
        metadata ? styler(*metadata, design_.project, true, viewModel_->state().grants) : FolderStyling::Outcome{};

    next = design_;
    next.isApplying = false;
    if (styled.icon && styled.label) {
        next.feedbackNotice = appliedNotice;
    } else if (styled.icon) {
        next.feedbackNotice = labelRefusedNotice;
    } else if (metadata && !metadata->customIconsSupported(design_.project.destinationFolder)) {
        next.feedbackNotice = iconsUnsupportedNotice;
    } else {
        next.feedbackNotice = iconRefusedNotice;
    }
    publish(next);
    // Only a whole success closes the sheet by itself: anything less stays to be read.
    if (styled.icon && styled.label) {
        closeTimer_.start();
    }
}

QString StickerStudio::projectId() const {
    return uuidText(design_.project.id);
}

QString StickerStudio::activeTab() const {
    return json::rawValue(design_.activeTab);
}

void StickerStudio::setActiveTab(const QString& tab) {
    if (const auto found = json::fromRawValue<StickerTab>(tab)) {
        assign(&StickerDesign::activeTab, *found);
    }
}

QVariantList StickerStudio::stickerTabs() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (StickerTab tab : StickerPresets::casesOf<StickerTab>()) {
            list.append(QVariantMap{
                {"id", json::rawValue(tab)}, {"label", json::rawValue(tab)}, {"icon", StickerPresets::icon(tab)}});
        }
        return list;
    }();
    return rows;
}

void StickerStudio::publish(StickerDesign next) {
    const StickerDesign before = std::exchange(design_, std::move(next));
    canvas_.follow(before);
    if (before.project.id != design_.project.id || before.project.name != design_.project.name) {
        Q_EMIT projectChanged();
    }
    cover_.follow(before);
    announceChange(before, design_, &StickerDesign::activeTab, this, &StickerStudio::activeTabChanged);
    announceChange(before, design_, &StickerDesign::feedbackNotice, this, &StickerStudio::feedbackNoticeChanged);
    announceChange(before, design_, &StickerDesign::isApplying, this, &StickerStudio::isApplyingChanged);
    labels_.follow(before);
    buddies_.follow(before);
    polaroid_.follow(before);
}

} // namespace kivo

#include "moc_sticker_studio.cpp"
