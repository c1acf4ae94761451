#pragma once

#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"
#include "core/appearance/folder_metadata.h"
#include "core/engine/image_chooser.h"
#include "core/stickers/newest_image_search.h"
#include "core/stickers/random_source.h"
#include "core/stickers/sticker_design.h"
#include "render/mascot/bot_avatar_types.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

// The sticker studio of one open sheet: the design being dressed onto one project's folder and the
// commands that act on the whole of it. Every view of the sheet (canvas, toolbar, panels, header and
// footer) binds to this one object, so the design lives as long as the sheet, however often the views
// are rebuilt. It changes state only; animating a change is the views' business.
//
// Lives on the interface's thread. Applying renders, encodes and styles the folder there, to the end,
// before the interface updates again. Only the polaroid tab's search walks the project's folder on a
// worker; its list comes back to this thread, where the picture is read and the state changes.
class StickerStudio : public QObject {
    Q_OBJECT

    // Given once, by the page that opens the sheet; kept for the studio's life.
    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

    // Of the working copy: the id (upper-case UUID text), the name and the folder's path.
    Q_PROPERTY(QString projectId READ projectId NOTIFY projectChanged)
    Q_PROPERTY(QString projectName READ projectName NOTIFY projectChanged)
    Q_PROPERTY(QString projectFolder READ projectFolder NOTIFY projectChanged)

    // The design, in stacking order (the first lowest), as rows of stickerRoles keyed by the sticker's
    // id, so that a sticker that moves keeps its delegate.
    Q_PROPERTY(kivo::KeyedListModel* stickers READ stickers CONSTANT)
    // Upper-case UUID text, empty for none; a text that is no id selects nothing.
    Q_PROPERTY(
        QString selectedStickerId READ selectedStickerId WRITE setSelectedStickerId NOTIFY selectedStickerIdChanged)
    // The row of the first sticker with the selected id; an empty record while none is selected or the
    // id names no sticker (the toolbar shows exactly while it is not empty).
    Q_PROPERTY(QVariantMap selectedSticker READ selectedSticker NOTIFY selectedStickerChanged)
    Q_PROPERTY(bool hasSelectedSticker READ hasSelectedSticker NOTIFY selectedStickerChanged)
    Q_PROPERTY(QString folderColor READ folderColor WRITE setFolderColor NOTIFY folderColorChanged)
    // The material's raw value; any other text the project carried is kept as it is.
    Q_PROPERTY(QString folderSkin READ folderSkin WRITE setFolderSkin NOTIFY folderSkinChanged)
    // Whether the own cover holds a picture (an empty one counts as none).
    Q_PROPERTY(bool hasCustomSkin READ hasCustomSkin NOTIFY customSkinDataChanged)
    Q_PROPERTY(QByteArray customSkinData READ customSkinData NOTIFY customSkinDataChanged)
    // The tab's raw value (its label); a text that names no tab changes nothing.
    Q_PROPERTY(QString activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)
    Q_PROPERTY(bool hasFeedbackNotice READ hasFeedbackNotice NOTIFY feedbackNoticeChanged)
    Q_PROPERTY(QString feedbackNotice READ feedbackNotice NOTIFY feedbackNoticeChanged)
    Q_PROPERTY(bool isApplying READ isApplying NOTIFY isApplyingChanged)
    // Sticker id text → the point where its current drag began, in design units.
    Q_PROPERTY(QVariantMap dragStartPositions READ dragStartPositions NOTIFY dragStartPositionsChanged)
    Q_PROPERTY(QString dymoInput READ dymoInput WRITE setDymoInput NOTIFY dymoInputChanged)
    Q_PROPERTY(QString dymoColor READ dymoColor WRITE setDymoColor NOTIFY dymoColorChanged)
    Q_PROPERTY(bool showCardSwap3D READ showCardSwap3D WRITE setShowCardSwap3D NOTIFY showCardSwap3DChanged)
    // Raw values of the mascot's shape and mood; a text that names none changes nothing.
    Q_PROPERTY(QString selectedBotType READ selectedBotType WRITE setSelectedBotType NOTIFY selectedBotTypeChanged)
    Q_PROPERTY(QString selectedBotState READ selectedBotState WRITE setSelectedBotState NOTIFY selectedBotStateChanged)
    Q_PROPERTY(QString polaroidCaptionInput READ polaroidCaptionInput WRITE setPolaroidCaptionInput NOTIFY
                   polaroidCaptionInputChanged)
    Q_PROPERTY(QString polaroidClipType READ polaroidClipType WRITE setPolaroidClipType NOTIFY polaroidClipTypeChanged)
    Q_PROPERTY(bool isScanningRecentImage READ isScanningRecentImage NOTIFY isScanningRecentImageChanged)

    // The fixed tables. Colour swatches {name, color}; tapes {name, hex}; washi {name, pattern, text,
    // color}; badges {text, color}; materials {id, title, icon}; tabs {id, label, icon} (id = raw value).
    Q_PROPERTY(double canvasDisplaySize READ canvasDisplaySize CONSTANT)
    // Points per design unit on the canvas.
    Q_PROPERTY(double canvasUnit READ canvasUnit CONSTANT)
    Q_PROPERTY(QVariantList colorPresets READ colorPresets CONSTANT)
    Q_PROPERTY(QVariantList dymoColors READ dymoColors CONSTANT)
    Q_PROPERTY(QVariantList washiPresets READ washiPresets CONSTANT)
    Q_PROPERTY(QVariantList badgeTemplates READ badgeTemplates CONSTANT)
    Q_PROPERTY(QStringList expressionEmojis READ expressionEmojis CONSTANT)
    Q_PROPERTY(QStringList vibeEmojis READ vibeEmojis CONSTANT)
    Q_PROPERTY(QStringList foodEmojis READ foodEmojis CONSTANT)
    Q_PROPERTY(QStringList techEmojis READ techEmojis CONSTANT)
    Q_PROPERTY(QVariantList folderSkinOptions READ folderSkinOptions CONSTANT)
    Q_PROPERTY(QVariantList stickerTabs READ stickerTabs CONSTANT)
    Q_PROPERTY(QStringList botAvatarTypes READ botAvatarTypes CONSTANT)
    Q_PROPERTY(QStringList botAvatarStates READ botAvatarStates CONSTANT)

public:
    // The composition of a design, and the folder's styling in the file manager: the real ones unless
    // a test puts others in.
    using Renderer =
        std::function<QImage(const QColor& color, const std::vector<FolderStickerItem>& stickers,
                             const std::optional<QString>& skin, const std::optional<QByteArray>& customSkinData)>;
    using Styler = std::function<bool(FolderMetadata& metadata, const Project& project, bool syncTag,
                                      const std::vector<FolderGrant>& grants)>;

    // Where the newest-image search runs: a job handed to the global thread pool, unless a test
    // runs it otherwise (at once, or later by hand).
    using BackgroundRunner = std::function<void(std::function<void()> job)>;

    // The footer's notices of the newest-image search: none found (or the newest cannot be read),
    // and the polaroid stuck on, with the file's full name.
    static const QString recentImageNotFoundNotice;
    static QString recentImageAddedNotice(const QString& fileName);
    // The footer's notices after applying.
    static const QString appliedNotice;
    static const QString iconRefusedNotice;
    static const QString iconsUnsupportedNotice;
    // How long the success notice shows before the sheet is asked to close.
    static constexpr int closeDelayMs = 1200;

    // The roles of a sticker row: id (upper-case UUID text) and the sticker's other fields by their
    // names; an absent value is undefined, customImageData the picture's bytes.
    static const QByteArrayList stickerRoles;
    static QVariantMap stickerRow(const FolderStickerItem& sticker);
    // A sticker from a row of that shape, as a view or a preview hands one back: a field left out
    // (or undefined, or null) takes the sticker's default; an id that is no UUID gets a new one.
    static FolderStickerItem stickerFromRow(const QVariantMap& row);
    // The row of the sticker with this id (upper-case UUID text); an empty row for a text that names
    // no sticker of the design.
    Q_INVOKABLE QVariantMap stickerValue(const QString& id) const;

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

    // A random colour, material and two or three emoji stickers; nothing is saved.
    Q_INVOKABLE void randomizeStickers();
    // Every sticker goes and nothing is selected; nothing is saved.
    Q_INVOKABLE void clearStickers();

    // As the sheet comes on screen: the working copy's design taken once more, without replacing a
    // value by an absent or empty one, nor stickers the studio already holds.
    void onAppear(const Project& project);
    Q_INVOKABLE void onAppear();

    // The side panel. A material chip writes its raw value; the user's own cover, while it holds no
    // picture, then opens the image panel (a cancel leaves it chosen without one). A card of the card
    // stack writes its id and nothing else.
    Q_INVOKABLE void selectMaterial(const QString& raw);
    Q_INVOKABLE void cardSelected(const QString& id);
    // The image panel; the chosen file, read whole and unchanged, becomes the own cover, chosen, and
    // the notice names the file. A cancel, no file or a failed read ends without a word.
    Q_INVOKABLE void chooseCustomSkin();
    // What the panel handed back, read whole.
    void chooseCustomSkin(const QByteArray& bytes, const QString& fileName);
    static QString customSkinNotice(const QString& fileName);
    // The colour dialog's pick, as "#RRGGBB"; a colour that has no sRGB form changes nothing.
    Q_INVOKABLE void pickColor(const QColor& color);
    // Whether the swatch of value `swatch` shows as chosen for the colour `folderColor`.
    Q_INVOKABLE static bool colorSelected(const QString& folderColor, const QString& swatch);
    // The colour a colour value is drawn in, on the canvas as in the folder's icon.
    Q_INVOKABLE static QColor drawnColor(const QString& value);

    // The tabs' stickers, each laid on top of the others and selected; nothing is saved, and there
    // is no limit on how many a design holds.
    Q_INVOKABLE void addDymoLabel(const QString& text, const QString& colorHex);
    Q_INVOKABLE void addWashiTape(const QString& pattern, const QString& text);
    Q_INVOKABLE void addBadgeSticker(const QString& text, const QString& color);
    Q_INVOKABLE void addEmojiSticker(const QString& emoji);
    Q_INVOKABLE void addCustomSticker(const QByteArray& bytes);
    // "Dán nhãn (+)": a label of what the field holds, exactly, or of the project's name when it is
    // empty, in the chosen tape colour. The field and the colour stay as they are.
    Q_INVOKABLE void pasteDymoLabel();
    // The image panel over the focused window (the sheet); the chosen file, read whole and unchanged,
    // becomes a sticker. A cancel, no file or a failed read ends without a word.
    Q_INVOKABLE void chooseCustomSticker();
    // What the panel of chooseCustomSticker offers: PNG, JPEG, every picture the program decodes, WebP.
    static ImagePanel customStickerPanel();
    // The polaroid tab. The newest picture below the project's folder, searched for on a worker while
    // isScanningRecentImage holds, becomes a polaroid stuck on at full size as PNG, or the notice says
    // none was found; a result that arrives after the studio is gone is dropped. Picking shows the
    // same image panel as chooseCustomSticker, and the file, read whole and unchanged, becomes a
    // polaroid without a word, as a cancel or a failed read ends. Both take the caption field (or the
    // file's name) and the chosen clip, and leave both as they are.
    Q_INVOKABLE void loadRecentProjectImage();
    Q_INVOKABLE void pickManualPolaroidImage();
    // The buddies tab: the live avatar of a shape (its raw value), a mascot picture by id
    // ("kivo_happy", "kivo_sleepy"), a companion emoji by id; each laid on top and selected. The snap
    // seats the selected sticker on the folder's tab perch; nothing without a selection.
    Q_INVOKABLE void add3DBotBuddy(const QString& type);
    Q_INVOKABLE void addKivoMascotBuddy(const QString& id);
    Q_INVOKABLE void addCompanionBuddy(const QString& id, const QString& emoji);
    Q_INVOKABLE void snapSelectedBuddyToTab();
    // Writes the design into the working copy and saves it; the artwork and the folder stay as they
    // are. Run whenever the sheet closes. Before a project was given, this and applying do nothing.
    Q_INVOKABLE void autoPersistStickers();
    // Renders the design, stores it as the project's full artwork with the design, saves the project
    // and puts the icon and label on its folder; the footer's notice says how that went, and after a
    // success the sheet is asked to close a moment later. Does nothing while it runs.
    Q_INVOKABLE void applyAndSave();

    // The canvas's gestures. A change of a drag of sticker `id`, (tx, ty) canvas points from the press
    // along the canvas's axes, selects it and moves it from where the drag began, each axis held to
    // ±220 design units; the end forgets where the drag began. Nothing is saved.
    Q_INVOKABLE void dragChanged(const QString& id, double tx, double ty);
    Q_INVOKABLE void dragEnded(const QString& id);
    Q_INVOKABLE void selectSticker(const QString& id);
    Q_INVOKABLE void clearSelection();

    // The toolbar's commands, each for the sticker with this id and nothing for an id that is gone:
    // tilt and size written as given; the tilt back to 0°; a copy 20 units right and down, tilted the
    // other way, laid on top and selected; the sticker laid on top and selected; the sticker removed
    // and the selection cleared.
    Q_INVOKABLE void setRotation(const QString& id, double rotation);
    Q_INVOKABLE void setScale(const QString& id, double scale);
    Q_INVOKABLE void resetRotation(const QString& id);
    Q_INVOKABLE void duplicateSticker(const QString& id);
    Q_INVOKABLE void bringToFront(const QString& id);
    Q_INVOKABLE void deleteSticker(const QString& id);
    // The toolbar's tilt readout: whole degrees, cut toward zero ("12°", "-3°").
    Q_INVOKABLE static QString rotationReadout(double rotation);

    // Puts these stickers (rows of stickerRoles, lowest first) in place of the design's: how a preview
    // or a test lays out a canvas before the side panel's commands exist for it. Nothing is selected.
    Q_INVOKABLE void setStickerRows(const QVariantList& rows);

    const StickerDesign& design() const { return design_; }
    // The random source of randomizeStickers; the system's unless a test gives another.
    void setRandomSource(RandomSource* random) { random_ = random; }
    Renderer renderer;
    Styler styler;
    BackgroundRunner runInBackground;

    // The mascot choices as the mascot's own types.
    BotAvatarType botType() const;
    BotAvatarState botState() const;

    KivoViewModel* viewModel() const { return viewModel_; }
    void setViewModel(KivoViewModel* viewModel);

    QString projectId() const;
    QString projectName() const { return design_.project.name; }
    QString projectFolder() const { return design_.project.destinationFolder.path(); }
    KeyedListModel* stickers() { return &stickers_; }
    QString selectedStickerId() const;
    void setSelectedStickerId(const QString& id);
    QVariantMap selectedSticker() const;
    bool hasSelectedSticker() const;
    QString folderColor() const { return design_.folderColor; }
    void setFolderColor(const QString& color);
    QString folderSkin() const { return design_.folderSkin; }
    void setFolderSkin(const QString& skin);
    bool hasCustomSkin() const { return design_.hasCustomSkinBytes(); }
    QByteArray customSkinData() const { return design_.customSkinData.value_or(QByteArray()); }
    QString activeTab() const;
    void setActiveTab(const QString& tab);
    bool hasFeedbackNotice() const { return design_.feedbackNotice.has_value(); }
    QString feedbackNotice() const { return design_.feedbackNotice.value_or(QString()); }
    bool isApplying() const { return design_.isApplying; }
    QVariantMap dragStartPositions() const;
    QString dymoInput() const { return design_.dymoInput; }
    void setDymoInput(const QString& text);
    QString dymoColor() const { return design_.dymoColor; }
    void setDymoColor(const QString& color);
    bool showCardSwap3D() const { return design_.showCardSwap3D; }
    void setShowCardSwap3D(bool on);
    QString selectedBotType() const { return design_.selectedBotType; }
    void setSelectedBotType(const QString& type);
    QString selectedBotState() const { return design_.selectedBotState; }
    void setSelectedBotState(const QString& state);
    QString polaroidCaptionInput() const { return design_.polaroidCaptionInput; }
    void setPolaroidCaptionInput(const QString& caption);
    QString polaroidClipType() const { return design_.polaroidClipType; }
    void setPolaroidClipType(const QString& clip);
    bool isScanningRecentImage() const { return design_.isScanningRecentImage; }

    static double canvasDisplaySize() { return 340; }
    static double canvasUnit();
    static QVariantList colorPresets();
    static QVariantList dymoColors();
    static QVariantList washiPresets();
    static QVariantList badgeTemplates();
    static QStringList expressionEmojis();
    static QStringList vibeEmojis();
    static QStringList foodEmojis();
    static QStringList techEmojis();
    static QVariantList folderSkinOptions();
    static QVariantList stickerTabs();
    static QStringList botAvatarTypes();
    static QStringList botAvatarStates();

Q_SIGNALS:
    // The sheet should go.
    void closeRequested();

    void viewModelChanged();
    void projectChanged();
    void selectedStickerIdChanged();
    void selectedStickerChanged();
    void folderColorChanged();
    void folderSkinChanged();
    void customSkinDataChanged();
    void activeTabChanged();
    void feedbackNoticeChanged();
    void isApplyingChanged();
    void dragStartPositionsChanged();
    void dymoInputChanged();
    void dymoColorChanged();
    void showCardSwap3DChanged();
    void selectedBotTypeChanged();
    void selectedBotStateChanged();
    void polaroidCaptionInputChanged();
    void polaroidClipTypeChanged();
    void isScanningRecentImageChanged();

private:
    bool started() const { return !design_.project.id.isNull(); }
    // Makes `next` the studio's design and announces every field that changed.
    void publish(StickerDesign next);
    // Sets one field, announced when its value changed.
    void add(FolderStickerItem sticker);
    template <class T>
    void assign(T StickerDesign::*field, T value) {
        StickerDesign next = design_;
        next.*field = std::move(value);
        publish(std::move(next));
    }

    // On the interface's thread, with the search's list: the newest candidate, and only it, stuck on.
    void deliverRecentImages(const std::vector<ImageCandidate>& candidates);
    void addPolaroid(bool recent, const QByteArray& bytes, const QString& fileName);
    // The image panel's file, read whole, with its name; none after a cancel or a failed read.
    struct PickedPicture {
        QByteArray bytes;
        QString fileName;
    };
    std::optional<PickedPicture> pickPicture() const;

    QPointer<KivoViewModel> viewModel_;
    StickerDesign design_;
    KeyedListModel stickers_{stickerRoles, this};
    SystemRandomSource systemRandom_;
    RandomSource* random_ = &systemRandom_;
    // Asks for the close after a successful apply; it goes with the studio, so a sheet closed by hand
    // meanwhile is never closed again.
    QTimer closeTimer_;
};

} // namespace kivo
