#pragma once

#include "core/engine/image_chooser.h"

#include "app/pages/shared/followed.h"
#include "app/view_model/kivo_view_model.h"
#include "core/appearance/folder_colors.h"
#include "core/models/project.h"
#include "platform/artwork/artwork_importer.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

// The project editor's working copy of one project and the sheet's own state. The copy is the whole
// stored project, taken once by load(): a copy rebuilt from a list row would lack the fields rows do
// not carry (the stickers), and saving it would erase them. Every control changes only the copy;
// save() hands it to the view model. The file manager is touched only through the view model's
// folder-styling calls: the tag read at load(), the two immediate buttons and the restyling on save.
class ProjectEditorState : public QObject {
    Q_OBJECT
    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The id of the project to edit, as text.
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY projectIdChanged)
    // load() found the project.
    Q_PROPERTY(bool loaded READ loaded NOTIFY copyChanged)

    // The working copy. Empty texts stand for none.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY copyChanged)
    // The status's raw value ("active", "dormant", "archived"); a text naming none changes nothing.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY copyChanged)
    Q_PROPERTY(QString folderColor READ folderColor NOTIFY copyChanged)
    Q_PROPERTY(QString folderSymbol READ folderSymbol NOTIFY copyChanged)
    Q_PROPERTY(QByteArray artwork READ artwork NOTIFY copyChanged)
    Q_PROPERTY(bool hasArtwork READ hasArtwork NOTIFY copyChanged)
    // The picture's style: true fills the whole icon, false is a badge (none reads as false).
    Q_PROPERTY(bool artworkFull READ artworkFull WRITE setArtworkFull NOTIFY copyChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY copyChanged)
    // The swatch shown as chosen: the colour's name, "sky" for no colour, empty for a custom colour.
    Q_PROPERTY(QString selectedSwatch READ selectedSwatch NOTIFY copyChanged)
    // The symbol tile shown as chosen ("folder.fill" for none); empty while a picture is set.
    Q_PROPERTY(QString selectedSymbol READ selectedSymbol NOTIFY copyChanged)

    // The sheet's state.
    Q_PROPERTY(QString aliases READ aliases WRITE setAliases NOTIFY aliasesChanged)
    // The last import's refusal, naming the file it refused when it had one.
    Q_PROPERTY(QString artworkError READ artworkError NOTIFY artworkErrorChanged)
    // A picture is being imported, and the name of its file (empty for dropped bytes).
    Q_PROPERTY(bool artworkLoading READ artworkLoading NOTIFY artworkLoadingChanged)
    Q_PROPERTY(QString artworkLoadingName READ artworkLoadingName NOTIFY artworkLoadingChanged)
    Q_PROPERTY(bool hasDetectedTag READ hasDetectedTag NOTIFY detectedTagChanged)
    Q_PROPERTY(QString detectedTagColor READ detectedTagColor NOTIFY detectedTagChanged)
    Q_PROPERTY(QString detectedTagName READ detectedTagName NOTIFY detectedTagChanged)
    Q_PROPERTY(bool syncToFolder READ syncToFolder WRITE setSyncToFolder NOTIFY syncToFolderChanged)
    // The last immediate button's result text, written by the sheet, which holds the texts.
    Q_PROPERTY(QString syncFeedback READ syncFeedback WRITE setSyncFeedback NOTIFY syncFeedbackChanged)
    Q_PROPERTY(QString symbolCategory READ symbolCategory WRITE setSymbolCategory NOTIFY symbolCategoryChanged)
    Q_PROPERTY(QStringList displayedSymbols READ displayedSymbols NOTIFY symbolCategoryChanged)
    // "Lưu" may be pressed: the name is not empty and no other action runs (the view model would
    // drop the save while one does, and the sheet would close with the edits lost).
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

    // The fixed tables.
    Q_PROPERTY(QStringList swatches READ swatches CONSTANT)
    Q_PROPERTY(QStringList symbolCategories READ symbolCategories CONSTANT)
    Q_PROPERTY(QStringList statuses READ statuses CONSTANT)

public:
    // Runs one import on a worker; tests run them when and in the order they choose.
    using JobRunner = std::function<void(std::function<void()>)>;

    explicit ProjectEditorState(QObject* parent = nullptr);
    ~ProjectEditorState() override;

    // The six swatches, in order.
    static const QStringList& swatchNames();
    // The categories' titles in order, and each one's symbols; an unknown title gives the first's.
    static const QStringList& categoryTitles();
    static const QStringList& symbolsOf(const QString& category);
    // The aliases text as saved: split at every ",", spaces and tabs trimmed from both ends of each
    // piece (line breaks stay), empty pieces kept; the empty text is one empty alias.
    static QStringList splitAliases(const QString& text);
    // A picked colour as a stored colour value ("#" and six upper-case hexadecimal digits); none when
    // the colour cannot be given in sRGB.
    static std::optional<QString> colorValue(const QColor& color);

    KivoViewModel* viewModel() const { return viewModel_; }
    void setViewModel(KivoViewModel* model);
    QString projectId() const { return projectId_; }
    void setProjectId(const QString& id);
    bool loaded() const { return project_.has_value(); }
    // The working copy; none before load().
    const std::optional<Project>& project() const { return project_; }

    QString name() const;
    void setName(const QString& name);
    QString status() const;
    void setStatus(const QString& status);
    QString folderColor() const;
    QString folderSymbol() const;
    QByteArray artwork() const;
    bool hasArtwork() const;
    bool artworkFull() const;
    void setArtworkFull(bool full);
    QString folderPath() const;
    QString selectedSwatch() const;
    QString selectedSymbol() const;

    QString aliases() const { return aliases_; }
    void setAliases(const QString& text);
    QString artworkError() const { return artworkError_.value_or(QString()); }
    bool artworkLoading() const { return artworkLoading_.has_value(); }
    QString artworkLoadingName() const { return artworkLoading_.value_or(QString()); }
    bool hasDetectedTag() const { return detectedTag_.has_value(); }
    QString detectedTagColor() const { return detectedTag_ ? detectedTag_->color : QString(); }
    QString detectedTagName() const { return detectedTag_ ? detectedTag_->name : QString(); }
    bool syncToFolder() const { return syncToFolder_; }
    void setSyncToFolder(bool on);
    QString syncFeedback() const { return syncFeedback_; }
    void setSyncFeedback(const QString& text);
    QString symbolCategory() const { return symbolCategory_; }
    void setSymbolCategory(const QString& title);
    QStringList displayedSymbols() const { return symbolsOf(symbolCategory_); }
    bool canSave() const;
    QStringList swatches() const { return swatchNames(); }
    QStringList symbolCategories() const { return categoryTitles(); }
    QStringList statuses() const;

    // Takes the stored project as the working copy, the aliases as one text, the folder's tag, and
    // that tag's colour when the copy has none; the sheet's own state starts as on a first opening.
    // False, with nothing taken, when the project is gone.
    Q_INVOKABLE bool load();

    Q_INVOKABLE void chooseSwatch(const QString& name);
    // A colour that cannot be given in sRGB changes nothing.
    Q_INVOKABLE void chooseCustomColor(const QColor& color);
    Q_INVOKABLE void takeDetectedColor();
    // Sets the symbol and takes the picture off; the picture's style stays.
    Q_INVOKABLE void chooseSymbol(const QString& symbol);
    // Takes the picture off and sets the badge style; the symbol shows again.
    Q_INVOKABLE void removeArtwork();

    // "Chọn ảnh đại diện…": the application's image panel (its pictures of both cases of every
    // extension, "Chọn ảnh" on its button), then the chosen file imported. Nothing when cancelled.
    Q_INVOKABLE void chooseArtwork();
    static ImagePanel artworkPanel();
    // Imports the picture in the local file at `url`, or dropped bytes, on the picture pool while
    // artworkLoading holds. Only the import started last may change the copy: one it replaced before
    // its turn on the pool is skipped, and an editor gone by then is left alone. A refusal names the
    // file: "“notes.txt”: Không trích xuất được hình ảnh.".
    Q_INVOKABLE void importFile(const QUrl& url);
    Q_INVOKABLE void importBytes(const QByteArray& bytes);
    void setJobRunner(JobRunner runner) { runJob_ = std::move(runner); }

    // The two immediate buttons: the unsaved copy's look put on the folder now (with its label), or
    // the folder's own icon and no label. Each says in syncFeedback how that went (FolderStylingTexts).
    Q_INVOKABLE void applyToFolderNow();
    Q_INVOKABLE void resetFolderNow();

    // "Lưu": the aliases split into the copy, the folder restyled when syncToFolder is on (its answer
    // not looked at), the copy handed to the view model. False, doing nothing, while canSave is not.
    Q_INVOKABLE bool save();
    // The working copy as it stands, for the sticker studio (a Project).
    Q_INVOKABLE QVariant workingCopy() const;

Q_SIGNALS:
    void viewModelChanged();
    void projectIdChanged();
    void copyChanged();
    void aliasesChanged();
    void artworkErrorChanged();
    void artworkLoadingChanged();
    void detectedTagChanged();
    void syncToFolderChanged();
    void syncFeedbackChanged();
    void symbolCategoryChanged();
    void canSaveChanged();

private:
    // Changes the copy, when there is one, and announces it.
    void change(const std::function<void(Project&)>& edit);
    void setArtworkError(std::optional<QString> text);
    void setArtworkLoading(std::optional<QString> fileName);
    void startImport(const QString& fileName, std::function<ImportedArtwork()> import);
    void finishImport(std::uint64_t generation, const ImportedArtwork& result);

    Followed<KivoViewModel> viewModel_{this};
    QString projectId_;
    std::optional<Project> project_;
    QString aliases_;
    std::optional<QString> artworkError_;
    // The name of the file being imported (empty for dropped bytes); none while nothing is.
    std::optional<QString> artworkLoading_;
    std::optional<FolderTagInfo> detectedTag_;
    bool syncToFolder_ = true;
    QString syncFeedback_;
    QString symbolCategory_;
    bool couldSave_ = false;

    JobRunner runJob_;
    std::uint64_t importGeneration_ = 0;
    // The generation of the import started last, as the workers read it to skip one replaced meanwhile.
    std::shared_ptr<std::atomic<std::uint64_t>> latestImport_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    // Held only by this editor; an import's answer finds the editor through a weak reference to it,
    // checked on the main thread, where the editor is also destroyed.
    std::shared_ptr<ProjectEditorState*> self_;
};

} // namespace kivo
