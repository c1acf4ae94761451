/*
 * Holds one sticker design as a value and edits it for the interface. An edit builds the next
 * design from the current one and passes it to publish, which swaps it in, refreshes the sticker
 * rows and signals the fields that differ. Pictures come from a file panel or from a background
 * scan of the project folder, whose result is delivered on the interface's thread. Applying draws
 * the folder, saves the design, then sets the icon and, on success, starts the closing timer. A
 * project has to be started first: until then saving and applying do nothing.
 */
#include "app/pages/sticker_studio.h"

#include "core/appearance/folder_colors.h"
#include "core/stickers/sticker_commands.h"
#include "core/stickers/sticker_placement.h"
#include "core/stickers/sticker_toolbar.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"
#include "render/sticker_composition.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QThreadPool>

#include <fcntl.h>

#include <utility>

namespace kivo {

// The icon reaches file managers through the desktop's folder metadata, so the texts name the file
// manager the user has.
const QString StickerStudio::appliedNotice =
    QStringLiteral("✓ Đã dán sticker và đổi icon ngoài trình quản lý tệp thành công!");
const QString StickerStudio::iconRefusedNotice = QStringLiteral(
    "⚠️ Đã lưu nhưng không thể gán icon ngoài trình quản lý tệp (kiểm tra quyền thư mục).");
// Where the desktop cannot show folder icons at all, the permission hint would send the user after a
// fault that is not there.
const QString StickerStudio::iconsUnsupportedNotice = QStringLiteral(
    "⚠️ Đã lưu nhưng trình quản lý tệp trên máy này không hỗ trợ icon thư mục riêng.");

const QString StickerStudio::recentImageNotFoundNotice =
    QStringLiteral("ℹ️ Không tìm thấy ảnh trong folder dự án. Bạn có thể chọn ảnh từ máy!");

QString StickerStudio::recentImageAddedNotice(const QString& fileName) {
    return QStringLiteral("✓ Đã dán ảnh mới nhất: “") + fileName + QStringLiteral("”");
}

// The same sixteen names are the keys stickerRow writes and stickerFromRow reads, so a new sticker
// field has to be added in all three places.
const QByteArrayList StickerStudio::stickerRoles{"id",
                                                 "emoji",
                                                 "badgeText",
                                                 "badgeColor",
                                                 "customImageData",
                                                 "symbolName",
                                                 "x",
                                                 "y",
                                                 "rotation",
                                                 "scale",
                                                 "hasWhiteBorder",
                                                 "stickerKind",
                                                 "washiPattern",
                                                 "polaroidCaption",
                                                 "polaroidClip",
                                                 "buddyID"};

namespace {

// None becomes an invalid QVariant, which optionalText reads back as none. An empty text stays a
// value, so a sticker keeps the difference between the two on its way through a row and back.
template <class T>
QVariant optionalValue(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

// A text field of a row: a value that is absent, undefined or null is none.
std::optional<QString> optionalText(const QVariantMap& row, const char* name) {
    const QVariant value = row.value(QString::fromLatin1(name));
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString();
}

} // namespace

// Inverse of stickerRow that also takes partial rows: absent keys give position 0, rotation 0,
// scale 1 and a white border.
FolderStickerItem StickerStudio::stickerFromRow(const QVariantMap& row) {
    FolderStickerItem sticker;
    // An id that does not parse is passed over, and the sticker keeps the id it was constructed
    // with.
    if (const auto id = parseUuid(row.value(QStringLiteral("id")).toString())) sticker.id = *id;
    sticker.emoji = optionalText(row, "emoji");
    sticker.badgeText = optionalText(row, "badgeText");
    sticker.badgeColor = optionalText(row, "badgeColor");
    const QVariant picture = row.value(QStringLiteral("customImageData"));
    if (picture.isValid() && !picture.isNull()) sticker.customImageData = picture.toByteArray();
    sticker.symbolName = optionalText(row, "symbolName");
    sticker.x = row.value(QStringLiteral("x"), 0.0).toDouble();
    sticker.y = row.value(QStringLiteral("y"), 0.0).toDouble();
    sticker.rotation = row.value(QStringLiteral("rotation"), 0.0).toDouble();
    // The fallback of 1 serves only a row without the key. A value that is present but cannot be
    // read as a number converts to 0.
    sticker.scale = row.value(QStringLiteral("scale"), 1.0).toDouble();
    sticker.hasWhiteBorder = row.value(QStringLiteral("hasWhiteBorder"), true).toBool();
    sticker.stickerKind = optionalText(row, "stickerKind");
    sticker.washiPattern = optionalText(row, "washiPattern");
    sticker.polaroidCaption = optionalText(row, "polaroidCaption");
    sticker.polaroidClip = optionalText(row, "polaroidClip");
    sticker.buddyID = optionalText(row, "buddyID");
    return sticker;
}

// Looks the sticker up by its parsed id, not by comparing texts. An unreadable or unknown id gives
// an empty map.
QVariantMap StickerStudio::stickerValue(const QString& id) const {
    const auto wanted = parseUuid(id);
    if (!wanted) return {};
    for (const FolderStickerItem& sticker : design_.stickers) {
        if (sticker.id == *wanted) return stickerRow(sticker);
    }
    return {};
}

// Optional fields that are none still get their key, with an invalid value, so a row has the same
// set of keys whatever kind of sticker it describes.
QVariantMap StickerStudio::stickerRow(const FolderStickerItem& sticker) {
    return {{"id", uuidText(sticker.id)},
            {"emoji", optionalValue(sticker.emoji)},
            {"badgeText", optionalValue(sticker.badgeText)},
            {"badgeColor", optionalValue(sticker.badgeColor)},
            {"customImageData", optionalValue(sticker.customImageData)},
            {"symbolName", optionalValue(sticker.symbolName)},
            {"x", sticker.x},
            {"y", sticker.y},
            {"rotation", sticker.rotation},
            {"scale", sticker.scale},
            {"hasWhiteBorder", sticker.hasWhiteBorder},
            {"stickerKind", optionalValue(sticker.stickerKind)},
            {"washiPattern", optionalValue(sticker.washiPattern)},
            {"polaroidCaption", optionalValue(sticker.polaroidCaption)},
            {"polaroidClip", optionalValue(sticker.polaroidClip)},
            {"buddyID", optionalValue(sticker.buddyID)}};
}

// Without a view model the design can be edited, but nothing is saved or applied and no picture
// panel opens until setViewModel supplies one.
StickerStudio::StickerStudio(QObject* parent) : StickerStudio(nullptr, parent) {}

// Drawing, setting the icon and starting a background job are held as function values.
// applyAndSave and loadRecentProjectImage call through these members, so replacing one changes
// that step without touching the flow around it.
StickerStudio::StickerStudio(KivoViewModel* viewModel, QObject* parent)
    : QObject(parent),
      renderer([](const QColor& color, const std::vector<FolderStickerItem>& stickers,
                  const std::optional<QString>& skin, const std::optional<QByteArray>& customSkinData) {
          return FolderStyling::generateStickeredFolder(color, stickers, skin, customSkinData,
                                                        ThumbnailReader::decodeForDrawing);
      }),
      styler(
          [](FolderMetadata& metadata, const Project& project, bool syncTag, const std::vector<FolderGrant>& grants) {
              return FolderStyling::applyToFileManager(metadata, ThumbnailReader::decodeForDrawing, project, syncTag,
                                                       grants);
          }),
      runInBackground([](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); }),
      viewModel_(viewModel) {
    // One start gives one closeRequested; a repeating timer would go on asking a sheet to close
    // that is already closing.
    closeTimer_.setSingleShot(true);
    // A coarse timer may fire a little early; the success notice gets its full time.
    closeTimer_.setTimerType(Qt::PreciseTimer);
    closeTimer_.setInterval(closeDelayMs);
    connect(&closeTimer_, &QTimer::timeout, this, &StickerStudio::closeRequested);
}

// The first view model that is not null stays. A later one, or null, is ignored without a signal.
void StickerStudio::setViewModel(KivoViewModel* viewModel) {
    // One view model for the studio's life: the sheet is opened for it.
    if (viewModel_ || !viewModel) {
        return;
    }
    viewModel_ = viewModel;
    Q_EMIT viewModelChanged();
}

void StickerStudio::start(const Project& project) {
    publish(StickerDesign::fromProject(project));
}

void StickerStudio::startWithProject(const QString& id) {
    // A missing view model and an unknown id both leave no project here, and both end in a request
    // to close.
    const std::optional<Project> project = viewModel_ ? viewModel_->project(parseUuid(id)) : std::nullopt;
    if (!project) {
        Q_EMIT closeRequested();
        return;
    }
    start(*project);
}

// Takes either a Project value, used as it is, or a map, of which only the id is read. In the
// second case the project itself comes fresh from the view model, so other entries of the map have
// no effect.
void StickerStudio::startWith(const QVariant& project) {
    if (project.metaType() == QMetaType::fromType<Project>()) {
        start(project.value<Project>());
        return;
    }
    startWithProject(project.toMap().value(QStringLiteral("id")).toString());
}

void StickerStudio::randomizeStickers() {
    publish(design_.randomized(*random_));
}

void StickerStudio::clearStickers() {
    publish(design_.cleared());
}

// The add functions and the polaroids all end here, so what happens to the design when a sticker
// joins it is decided in one place, StickerCommands::adding.
void StickerStudio::add(FolderStickerItem sticker) {
    publish(StickerCommands::adding(design_, std::move(sticker)));
}

void StickerStudio::addDymoLabel(const QString& text, const QString& colorHex) {
    add(StickerCommands::dymoLabel(*random_, text, colorHex));
}

void StickerStudio::addWashiTape(const QString& pattern, const QString& text) {
    add(StickerCommands::washiTape(*random_, pattern, text));
}

void StickerStudio::addBadgeSticker(const QString& text, const QString& color) {
    add(StickerCommands::badge(*random_, text, color));
}

void StickerStudio::addEmojiSticker(const QString& emoji) {
    add(StickerCommands::emoji(*random_, emoji));
}

void StickerStudio::addCustomSticker(const QByteArray& bytes) {
    add(StickerCommands::customPicture(*random_, bytes));
}

void StickerStudio::pasteDymoLabel() {
    // The typed text and the project's name both go to dymoLabelText, which settles the label's
    // wording; the colour is the one currently held by the design.
    addDymoLabel(StickerCommands::dymoLabelText(design_.dymoInput, design_.project.name), design_.dymoColor);
}

ImagePanel StickerStudio::customStickerPanel() {
    // Both cases of every extension: the panel matches names exactly, and cameras write "IMG_1.JPG".
    const auto patterns = [](const QList<QByteArray>& extensions) {
        QStringList names;
        for (const QByteArray& extension : extensions) {
            const QString lower = QString::fromLatin1(extension).toLower();
            // For "jpg" this gives "*.jpg *.JPG". A name in mixed case, such as "a.Jpg", matches
            // neither.
            names << QStringLiteral("*.") + lower << QStringLiteral("*.") + lower.toUpper();
        }
        // An extension without letters has equal lower and upper forms, and a format may be listed
        // twice once lower-cased; each pattern is kept once.
        names.removeDuplicates();
        return names.join(QLatin1Char(' '));
    };
    // Built on the first call and kept, so the list of formats Qt can read is asked for once per
    // run.
    static const ImagePanel panel{{},
                                  {},
                                  {QStringLiteral("PNG (%1)").arg(patterns({"png"})),
                                   QStringLiteral("JPEG (%1)").arg(patterns({"jpg", "jpeg"})),
                                   QStringLiteral("Ảnh (%1)").arg(patterns(QImageReader::supportedImageFormats())),
                                   QStringLiteral("WebP (%1)").arg(patterns({"webp"}))}};
    return panel;
}

// Returns none for a missing view model or chooser, a cancelled panel, and a file that cannot be
// opened or read in full. The callers then do nothing further, so the design keeps its stickers
// and its cover picture.
std::optional<StickerStudio::PickedPicture> StickerStudio::pickPicture() const {
    ImageChooser* chooser = viewModel_ ? viewModel_->imageChooser() : nullptr;
    if (!chooser) {
        return std::nullopt;
    }
    const std::optional<FilePath> chosen = chooser->chooseImage(customStickerPanel());
    if (!chosen) {
        return std::nullopt;
    }
    // Read here, at once and whole, as the user expects to see the picture the moment the panel
    // closes; the bytes are kept as the file holds them, decodable or not.
    QFile file(chosen->path());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure and does not report it, so the error state
    // is checked separately. Without this a picture cut short would be taken as whole.
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return PickedPicture{std::move(bytes), chosen->name()};
}

void StickerStudio::chooseCustomSticker() {
    if (const std::optional<PickedPicture> picked = pickPicture()) {
        addCustomSticker(picked->bytes);
    }
}

QString StickerStudio::customSkinNotice(const QString& fileName) {
    return QStringLiteral("✓ Đã tải ảnh bìa texture riêng: “") + fileName + QStringLiteral("”");
}

// Asks for the picture and leaves the change to the overload below, which can also be called with
// bytes already at hand.
void StickerStudio::chooseCustomSkin() {
    if (const std::optional<PickedPicture> picked = pickPicture()) {
        chooseCustomSkin(picked->bytes, picked->fileName);
    }
}

void StickerStudio::chooseCustomSkin(const QByteArray& bytes, const QString& fileName) {
    // Bytes, skin and notice change in one copy and go out in one publish. The handler of the
    // first signal already finds all three in place and never sees the custom skin paired with the
    // former picture.
    StickerDesign next = design_;
    next.customSkinData = bytes;
    next.folderSkin = json::rawValue(FolderSkinOption::custom);
    next.feedbackNotice = customSkinNotice(fileName);
    publish(std::move(next));
}

void StickerStudio::selectMaterial(const QString& raw) {
    setFolderSkin(raw);
    // Chosen before the panel opens, so a cancel leaves the own cover chosen without a picture.
    if (raw == json::rawValue(FolderSkinOption::custom) && !design_.hasCustomSkinBytes()) {
        chooseCustomSkin();
    }
}

// Sets the skin and nothing else: unlike selectMaterial, it does not open the panel when the
// custom skin has no picture yet.
void StickerStudio::cardSelected(const QString& id) {
    setFolderSkin(id);
}

void StickerStudio::pickColor(const QColor& color) {
    // An invalid colour would still give component values and so a colour text, which would
    // replace the chosen colour.
    if (!color.isValid()) {
        return;
    }
    // The extended form keeps components outside 0…1 for the rule to hold.
    const QColor srgb = color.toExtendedRgb();
    setFolderColor(StickerDesignRules::pickedColorText(srgb.redF(), srgb.greenF(), srgb.blueF()));
}

bool StickerStudio::colorSelected(const QString& folderColor, const QString& swatch) {
    return StickerDesignRules::swatchSelected(folderColor, swatch);
}

// Goes through the same text-to-colour rule that applyAndSave uses for the renderer, so a colour
// shown by this function matches the one drawn into the icon.
QColor StickerStudio::drawnColor(const QString& value) {
    const RgbColor rgb = FolderColors::drawingColor(value);
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

void StickerStudio::onAppear(const Project& project) {
    publish(design_.appeared(project));
}

// Repeats the appearance step with the project the design already holds, for a caller that has no
// Project value at hand.
void StickerStudio::onAppear() {
    onAppear(design_.project);
}

namespace {

// The whole of a file, never through a link in its place; none when it cannot be read.
std::optional<QByteArray> readWhole(const FilePath& path) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link; links
    // among the folders above it are still followed. O_CLOEXEC keeps the descriptor out of
    // programs started meanwhile.
    const int fd = ::open(path.nativeBytes().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    QFile file;
    // AutoCloseHandle hands the descriptor to the QFile, which closes it when it goes out of
    // scope, so the returns after a successful open need no close of their own.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

// The picture in `bytes` at the size it was made, for whatever the thumbnail layer reads (HEIC and
// Photoshop documents too). Raster pictures are only ever made smaller, so a box as large as the
// picture's longer side keeps every pixel, turned upright or not; a picture Qt cannot size is one of
// those the layer holds to its own pixel limit.
QImage fullSizePicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    // A picture of 4032 × 3024 gets a box of 4032 × 4032, which also holds it turned to 3024 ×
    // 4032. When no usable size is reported the side is 65536.
    const int side = size.isValid() && !size.isEmpty() ? qMax(size.width(), size.height()) : 1 << 16;
    return ThumbnailReader::decode(bytes, QSize(side, side), ThumbnailReader::DecodeScope::picturesOnly);
}

} // namespace

// Returns at once: the folder is searched in a background job, and deliverRecentImages finishes
// the work later. The scanning flag stays on for the whole time between the two.
void StickerStudio::loadRecentProjectImage() {
    assign(&StickerDesign::isScanningRecentImage, true);
    // Copied for the job, which must not read design_ from another thread while the interface may
    // be replacing it.
    const FilePath root = design_.project.destinationFolder;
    // The guard is read on the interface's thread only, where the studio lives and dies.
    QPointer<StickerStudio> studio(this);
    runInBackground([root, studio] {
        std::vector<ImageCandidate> candidates = newestImageCandidates(root);
        // The call is posted to the application object, not to the studio, since the studio may be
        // destroyed while the job runs. The guard is only carried through the job and first looked
        // at in the posted call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [studio, candidates = std::move(candidates)] {
                // A studio closed in the meantime leaves the guard null, and the result is
                // dropped.
                if (studio) {
                    studio->deliverRecentImages(candidates);
                }
            },
            Qt::QueuedConnection);
    });
}

void StickerStudio::deliverRecentImages(const std::vector<ImageCandidate>& candidates) {
    // Cleared before anything is tried, so both ways out of this method leave the flag off.
    assign(&StickerDesign::isScanningRecentImage, false);
    // Only the newest is tried: an older picture would not be what the user just made.
    if (!candidates.empty()) {
        const FilePath& newest = candidates.front().file;
        const std::optional<QByteArray> bytes = readWhole(newest);
        // A file that could not be read becomes a null picture and takes the same path as one that
        // could not be decoded.
        const QImage picture = bytes ? fullSizePicture(*bytes) : QImage();
        // The sticker gets the picture encoded anew as PNG, so a format that only the thumbnail
        // layer reads does not end up in the design. Pictures picked by hand keep the bytes of
        // their file.
        if (const std::optional<QByteArray> png = FolderStyling::pngData(picture)) {
            addPolaroid(true, *png, newest.name());
            assign(&StickerDesign::feedbackNotice, std::optional(recentImageAddedNotice(newest.name())));
            return;
        }
    }
    // Reached for an empty folder as well as for a newest picture that cannot be read, decoded or
    // encoded; the user sees one notice for all of them.
    assign(&StickerDesign::feedbackNotice, std::optional(recentImageNotFoundNotice));
}

void StickerStudio::pickManualPolaroidImage() {
    if (const std::optional<PickedPicture> picked = pickPicture()) {
        addPolaroid(false, picked->bytes, picked->fileName);
    }
}

// Both polaroid paths meet here. The caption is worked out from the typed caption and the file
// name, the clip comes from the design, and recent only picks which command builds the sticker.
void StickerStudio::addPolaroid(bool recent, const QByteArray& bytes, const QString& fileName) {
    const QString caption = StickerCommands::polaroidCaption(design_.polaroidCaptionInput, fileName);
    add(recent ? StickerCommands::recentPolaroid(*random_, bytes, caption, design_.polaroidClipType)
               : StickerCommands::pickedPolaroid(*random_, bytes, caption, design_.polaroidClipType));
}

// This and the mascot take no random source, unlike the other add functions: the command is given
// the name alone.
void StickerStudio::add3DBotBuddy(const QString& type) {
    add(StickerCommands::avatarBuddy(type));
}

void StickerStudio::addKivoMascotBuddy(const QString& id) {
    add(StickerCommands::mascotBuddy(id));
}

void StickerStudio::addCompanionBuddy(const QString& id, const QString& emoji) {
    add(StickerCommands::companionBuddy(*random_, id, emoji));
}

void StickerStudio::snapSelectedBuddyToTab() {
    publish(StickerCommands::snappedToPerch(design_));
}

void StickerStudio::autoPersistStickers() {
    // A sheet that closes because its project was not found has nothing to save.
    if (!started()) {
        return;
    }
    // The design's fields are first written into the project and published, so the project held
    // here and the one saved are the same. Without a view model the publish still happens and only
    // the save is left out.
    StickerDesign next = design_;
    next.project = design_.designedProject();
    publish(next);
    if (viewModel_) {
        viewModel_->projects()->saveDesign(design_.project);
    }
}

// The order matters: draw, publish, save, set the icon, then report. It all runs within this call,
// and a call made while isApplying is on, for instance from a signal handler, returns at the first
// check.
void StickerStudio::applyAndSave() {
    if (design_.isApplying || !viewModel_ || !started()) {
        return;
    }
    assign(&StickerDesign::isApplying, true);

    const QColor color = drawnColor(design_.folderColor);
    // At pixel ratio 1, whatever the screen: 512 × 512 keeps the PNG far below what the engine
    // accepts as artwork.
    const QImage picture = renderer(color, design_.stickers, design_.folderSkin, design_.customSkinData);
    StickerDesign next = design_;
    // When no PNG can be made, the project keeps its former artwork and flag, and the rest of the
    // design is still saved.
    if (const std::optional<QByteArray> png = FolderStyling::pngData(picture)) {
        next.project.folderArtwork = *png;
        next.project.folderArtworkFull = true;
    }
    // Taken from next, which already holds the new artwork; design_ does not have it until the
    // publish that follows.
    next.project = next.designedProject();
    publish(next);
    // Saved before the icon is tried, so a refused icon costs the user no work. The two warning
    // notices rely on this when they say the design was saved.
    viewModel_->projects()->saveDesign(design_.project);

    const std::shared_ptr<FolderMetadata>& metadata = viewModel_->folderMetadata();
    // Without folder metadata the styler is not called and iconSet is false. The styler gets the
    // project as just published, with the new artwork in it.
    const bool iconSet = metadata && styler(*metadata, design_.project, true, viewModel_->state().grants);

    // Copied afresh, because handlers of the signals sent by the publish above may have edited the
    // design; reusing the older copy would undo their change.
    next = design_;
    next.isApplying = false;
    // Three outcomes: the icon was set, the desktop has no folder icons for this destination, or
    // anything else. The last one includes having no folder metadata at all, since support cannot
    // be asked for then.
    if (iconSet) {
        next.feedbackNotice = appliedNotice;
    } else if (metadata && !metadata->customIconsSupported(design_.project.destinationFolder)) {
        next.feedbackNotice = iconsUnsupportedNotice;
    } else {
        next.feedbackNotice = iconRefusedNotice;
    }
    publish(next);
    // Only success closes the sheet by itself. After a warning it stays open, so the user can read
    // the notice and try again.
    if (iconSet) {
        closeTimer_.start();
    }
}

// The design holds the type as text, which may name no known case, for example in a project loaded
// with another value; alien then stands in. botState does the same with its default state.
BotAvatarType StickerStudio::botType() const {
    return json::fromRawValue<BotAvatarType>(design_.selectedBotType).value_or(BotAvatarType::alien);
}

BotAvatarState StickerStudio::botState() const {
    return json::fromRawValue<BotAvatarState>(design_.selectedBotState).value_or(BotAvatarState::default_);
}

QString StickerStudio::projectId() const {
    return uuidText(design_.project.id);
}

// No selection is told to the interface as an empty text.
QString StickerStudio::selectedStickerId() const {
    return design_.selectedStickerID ? uuidText(*design_.selectedStickerID) : QString();
}

// An id that does not parse clears the selection. One that parses is stored without checking that
// a sticker has it.
void StickerStudio::setSelectedStickerId(const QString& id) {
    assign(&StickerDesign::selectedStickerID, parseUuid(id));
}

QVariantMap StickerStudio::selectedSticker() const {
    const std::optional<FolderStickerItem> sticker = StickerToolbar::selectedSticker(design_);
    return sticker ? stickerRow(*sticker) : QVariantMap();
}

bool StickerStudio::hasSelectedSticker() const {
    return StickerToolbar::selectedSticker(design_).has_value();
}

double StickerStudio::canvasUnit() {
    return StickerPlacement::canvasUnit(canvasDisplaySize());
}

// Each move publishes a whole new design, and the offset is passed on together with the canvas
// size so that StickerPlacement can relate the two. An id that does not parse changes nothing, as
// in the other edits by id.
void StickerStudio::dragChanged(const QString& id, double tx, double ty) {
    if (const auto sticker = parseUuid(id)) {
        publish(StickerPlacement::dragChanged(design_, *sticker, QPointF(tx, ty), canvasDisplaySize()));
    }
}

void StickerStudio::dragEnded(const QString& id) {
    if (const auto sticker = parseUuid(id)) {
        publish(StickerPlacement::dragEnded(design_, *sticker));
    }
}

void StickerStudio::selectSticker(const QString& id) {
    setSelectedStickerId(id);
}

void StickerStudio::clearSelection() {
    assign(&StickerDesign::selectedStickerID, std::optional<Uuid>());
}

void StickerStudio::setRotation(const QString& id, double rotation) {
    if (const auto sticker = parseUuid(id)) {
        publish(StickerToolbar::withRotation(design_, *sticker, rotation));
    }
}

void StickerStudio::setScale(const QString& id, double scale) {
    if (const auto sticker = parseUuid(id)) {
        publish(StickerToolbar::withScale(design_, *sticker, scale));
    }
}

void StickerStudio::resetRotation(const QString& id) {
    setRotation(id, 0);
}

namespace {

// The sticker with this id as the design holds it now.
std::optional<FolderStickerItem> stickerWithId(const StickerDesign& design, const QString& id) {
    const auto wanted = parseUuid(id);
    if (!wanted) return std::nullopt;
    for (const FolderStickerItem& sticker : design.stickers) {
        if (sticker.id == *wanted) return sticker;
    }
    return std::nullopt;
}

} // namespace

// The caller gives an id and the sticker is looked up now, so the copy is made from its present
// state and not from a row the interface read earlier.
void StickerStudio::duplicateSticker(const QString& id) {
    if (const auto sticker = stickerWithId(design_, id)) {
        publish(StickerToolbar::duplicated(design_, *sticker));
    }
}

void StickerStudio::bringToFront(const QString& id) {
    if (const auto sticker = stickerWithId(design_, id)) {
        publish(StickerToolbar::broughtToFront(design_, *sticker));
    }
}

void StickerStudio::deleteSticker(const QString& id) {
    if (const auto sticker = parseUuid(id)) {
        publish(StickerToolbar::deleted(design_, *sticker));
    }
}

QString StickerStudio::rotationReadout(double rotation) {
    return StickerToolbar::rotationReadout(rotation);
}

// Replaces the whole list, keeping the order of the rows. A row that is not a map still counts and
// becomes a sticker with the default values.
void StickerStudio::setStickerRows(const QVariantList& rows) {
    StickerDesign next = design_;
    next.stickers.clear();
    for (const QVariant& row : rows) {
        next.stickers.push_back(stickerFromRow(row.toMap()));
    }
    // The selection and the drag starts are tied to ids of the former list, which the new rows
    // need not contain, so both are dropped in the same publish.
    next.selectedStickerID.reset();
    next.dragStartPositions.clear();
    publish(std::move(next));
}

void StickerStudio::setFolderColor(const QString& color) {
    assign(&StickerDesign::folderColor, color);
}

void StickerStudio::setFolderSkin(const QString& skin) {
    assign(&StickerDesign::folderSkin, skin);
}

QString StickerStudio::activeTab() const {
    return json::rawValue(design_.activeTab);
}

// A name that is no known tab is ignored and the current tab stays.
void StickerStudio::setActiveTab(const QString& tab) {
    if (const auto found = json::fromRawValue<StickerTab>(tab)) {
        assign(&StickerDesign::activeTab, *found);
    }
}

// Sticker ids become texts here because the keys of a QVariantMap are strings; uuidText gives the
// same form as the id of a row.
QVariantMap StickerStudio::dragStartPositions() const {
    QVariantMap positions;
    for (const auto& [id, point] : design_.dragStartPositions) {
        positions.insert(uuidText(id), point);
    }
    return positions;
}

void StickerStudio::setDymoInput(const QString& text) {
    assign(&StickerDesign::dymoInput, text);
}

void StickerStudio::setDymoColor(const QString& color) {
    assign(&StickerDesign::dymoColor, color);
}

void StickerStudio::setShowCardSwap3D(bool on) {
    assign(&StickerDesign::showCardSwap3D, on);
}

// The name is checked against the known cases but stored as text. Setting an unknown one leaves
// the current choice, and setSelectedBotState keeps the same rule.
void StickerStudio::setSelectedBotType(const QString& type) {
    if (json::fromRawValue<BotAvatarType>(type)) {
        assign(&StickerDesign::selectedBotType, type);
    }
}

void StickerStudio::setSelectedBotState(const QString& state) {
    if (json::fromRawValue<BotAvatarState>(state)) {
        assign(&StickerDesign::selectedBotState, state);
    }
}

void StickerStudio::setPolaroidCaptionInput(const QString& caption) {
    assign(&StickerDesign::polaroidCaptionInput, caption);
}

// Stored as given, with no check against a list of known clips, unlike the bot type and state.
void StickerStudio::setPolaroidClipType(const QString& clip) {
    assign(&StickerDesign::polaroidClipType, clip);
}

// Compares the former and the new design field by field and signals only what differs, so
// publishing an equal design is silent. A new design field needs its own line here, or the
// interface is not told of its changes through publish.
void StickerStudio::publish(StickerDesign next) {
    // The new design is in place before the first signal, so a handler that reads any property
    // gets the new value. The former one lives on in this call for the comparisons.
    const StickerDesign previous = std::exchange(design_, std::move(next));
    // Compares the stickers themselves, not the ids: turning the selected sticker leaves the
    // selected id equal but changes what selectedSticker returns. Worked out before any signal, as
    // a handler may publish again.
    const bool selectedStickerMoved =
        StickerToolbar::selectedSticker(previous) != StickerToolbar::selectedSticker(design_);
    // Works for any design field that has an equality test. It reads design_ at the moment of the
    // call, so after a handler has published again the remaining fields are compared with that
    // newer design.
    const auto announce = [&](auto StickerDesign::*field, void (StickerStudio::*changed)()) {
        if (!(previous.*field == design_.*field)) {
            Q_EMIT(this->*changed)();
        }
    };
    // The rows are brought up to date before the signals below, so a handler of the selection
    // change already finds the selected sticker among them.
    if (previous.stickers != design_.stickers) {
        QList<QVariantMap> rows;
        rows.reserve(qsizetype(design_.stickers.size()));
        for (const FolderStickerItem& sticker : design_.stickers) {
            rows.append(stickerRow(sticker));
        }
        stickers_.update(rows);
    }
    // Only the id, the name and the destination folder count as a project change. Writing new
    // artwork or design fields into the project, as each save does, sends no projectChanged.
    if (previous.project.id != design_.project.id || previous.project.name != design_.project.name ||
        previous.project.destinationFolder != design_.project.destinationFolder) {
        Q_EMIT projectChanged();
    }
    announce(&StickerDesign::selectedStickerID, &StickerStudio::selectedStickerIdChanged);
    if (selectedStickerMoved) {
        Q_EMIT selectedStickerChanged();
    }
    announce(&StickerDesign::folderColor, &StickerStudio::folderColorChanged);
    announce(&StickerDesign::folderSkin, &StickerStudio::folderSkinChanged);
    announce(&StickerDesign::customSkinData, &StickerStudio::customSkinDataChanged);
    announce(&StickerDesign::activeTab, &StickerStudio::activeTabChanged);
    announce(&StickerDesign::feedbackNotice, &StickerStudio::feedbackNoticeChanged);
    announce(&StickerDesign::isApplying, &StickerStudio::isApplyingChanged);
    announce(&StickerDesign::dragStartPositions, &StickerStudio::dragStartPositionsChanged);
    announce(&StickerDesign::dymoInput, &StickerStudio::dymoInputChanged);
    announce(&StickerDesign::dymoColor, &StickerStudio::dymoColorChanged);
    announce(&StickerDesign::showCardSwap3D, &StickerStudio::showCardSwap3DChanged);
    announce(&StickerDesign::selectedBotType, &StickerStudio::selectedBotTypeChanged);
    announce(&StickerDesign::selectedBotState, &StickerStudio::selectedBotStateChanged);
    announce(&StickerDesign::polaroidCaptionInput, &StickerStudio::polaroidCaptionInputChanged);
    announce(&StickerDesign::polaroidClipType, &StickerStudio::polaroidClipTypeChanged);
    announce(&StickerDesign::isScanningRecentImage, &StickerStudio::isScanningRecentImageChanged);
}

// The list is converted on the first call and kept for the rest of the run; later calls return a
// Qt container that shares its data. The other lists of maps below work the same way.
QVariantList StickerStudio::colorPresets() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (const ColorPreset& row : StickerPresets::colorPresets()) {
            list.append(QVariantMap{{"name", row.name}, {"color", row.color}});
        }
        return list;
    }();
    return rows;
}

QVariantList StickerStudio::dymoColors() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (const DymoColor& row : StickerPresets::dymoColors()) {
            list.append(QVariantMap{{"name", row.name}, {"hex", row.hex}});
        }
        return list;
    }();
    return rows;
}

QVariantList StickerStudio::washiPresets() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (const WashiPreset& row : StickerPresets::washiPresets()) {
            list.append(
                QVariantMap{{"name", row.name}, {"pattern", row.pattern}, {"text", row.text}, {"color", row.color}});
        }
        return list;
    }();
    return rows;
}

QVariantList StickerStudio::badgeTemplates() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (const BadgeTemplate& row : StickerPresets::badgeTemplates()) {
            list.append(QVariantMap{{"text", row.text}, {"color", row.color}});
        }
        return list;
    }();
    return rows;
}

QStringList StickerStudio::expressionEmojis() {
    return StickerPresets::expressionEmojis();
}

QStringList StickerStudio::vibeEmojis() {
    return StickerPresets::vibeEmojis();
}

QStringList StickerStudio::foodEmojis() {
    return StickerPresets::foodEmojis();
}

QStringList StickerStudio::techEmojis() {
    return StickerPresets::techEmojis();
}

// The id is the raw value of the case, the same text that setFolderSkin stores and selectMaterial
// compares, so a chosen row can be passed back as it is.
QVariantList StickerStudio::folderSkinOptions() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (FolderSkinOption skin : StickerPresets::casesOf<FolderSkinOption>()) {
            list.append(QVariantMap{{"id", json::rawValue(skin)},
                                    {"title", StickerPresets::title(skin)},
                                    {"icon", StickerPresets::icon(skin)}});
        }
        return list;
    }();
    return rows;
}

QVariantList StickerStudio::stickerTabs() {
    static const QVariantList rows = [] {
        QVariantList list;
        for (StickerTab tab : StickerPresets::casesOf<StickerTab>()) {
            // The raw value of a tab serves both as its id and as the text shown, so changing it
            // alters the label and also what setActiveTab accepts.
            list.append(QVariantMap{
                {"id", json::rawValue(tab)}, {"label", json::rawValue(tab)}, {"icon", StickerPresets::icon(tab)}});
        }
        return list;
    }();
    return rows;
}

// Read from the table of raw values, so the names offered are the ones setSelectedBotType accepts,
// and a case added to that table shows up here by itself.
QStringList StickerStudio::botAvatarTypes() {
    static const QStringList names = [] {
        QStringList list;
        for (const auto& [type, name] : json::EnumRawValues<BotAvatarType>::values) {
            list.append(QString::fromUtf8(name));
        }
        return list;
    }();
    return names;
}

QStringList StickerStudio::botAvatarStates() {
    static const QStringList names = [] {
        QStringList list;
        for (const auto& [state, name] : json::EnumRawValues<BotAvatarState>::values) {
            list.append(QString::fromUtf8(name));
        }
        return list;
    }();
    return names;
}

} // namespace kivo

#include "moc_sticker_studio.cpp"
