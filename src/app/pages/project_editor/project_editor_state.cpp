/*
 * Holds one project's working copy while the editor sheet is open. load() takes the copy, the
 * setters and choose calls edit it mostly through change(), and save() hands it back. Pictures are
 * decoded by a job runner away from the editor, and their answers return through the main thread's
 * event queue, where a generation number decides whether they still count. couldSave_ remembers
 * the last announced canSave(), so that edits and busy changes signal only when the answer flips.
 */
#include "app/pages/project_editor/project_editor_state.h"

#include "core/base/json_codec.h"
#include "platform/pictures/picture_pool.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kivo {

namespace {

struct SymbolCategory {
    QString title;
    QStringList symbols;
};

// "Tất cả" is a list of its own, not the union of the others.
const std::vector<SymbolCategory>& categories() {
    // The first entry must exist: the constructor and load() open the sheet on it, and symbolsOf()
    // falls back to it.
    static const std::vector<SymbolCategory> table{
        {QStringLiteral("Tất cả"),
         {"folder.fill",
          "star.fill",
          "heart.fill",
          "bolt.fill",
          "flame.fill",
          "crown.fill",
          "trophy.fill",
          "flag.fill",
          "paintbrush.fill",
          "paintpalette.fill",
          "sparkles",
          "wand.and.stars",
          "pencil.tip.crop.circle.fill",
          "crop",
          "camera.fill",
          "video.fill",
          "film.fill",
          "photo.on.rectangle.angled",
          "play.rectangle.fill",
          "headphones",
          "music.note",
          "waveform",
          "briefcase.fill",
          "doc.text.fill",
          "chart.bar.fill",
          "cart.fill",
          "tag.fill",
          "laptopcomputer",
          "terminal.fill",
          "globe"}},
        {QStringLiteral("Huy hiệu"),
         {"folder.fill", "star.fill", "heart.fill", "bolt.fill", "flame.fill", "crown.fill", "trophy.fill", "flag.fill",
          "bookmark.fill", "lightbulb.fill", "bell.fill", "checkmark.seal.fill"}},
        {QStringLiteral("Sáng tạo"),
         {"paintbrush.fill", "paintpalette.fill", "sparkles", "wand.and.stars", "pencil.tip.crop.circle.fill",
          "scissors", "crop", "cube.transparent"}},
        {QStringLiteral("Media"),
         {"camera.fill", "video.fill", "film.fill", "photo.on.rectangle.angled", "play.rectangle.fill", "headphones",
          "music.note", "waveform", "mic.fill"}},
        {QStringLiteral("Công việc"),
         {"briefcase.fill", "doc.text.fill", "chart.bar.fill", "creditcard.fill", "cart.fill", "tag.fill",
          "building.2.fill", "laptopcomputer", "terminal.fill", "cpu.fill", "globe"}},
    };
    return table;
}

// Both defaults are only shown as chosen, for a project that has no colour or symbol. They are not
// written into the copy.
const QString defaultSwatch = QStringLiteral("sky");
const QString defaultSymbol = QStringLiteral("folder.fill");

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

// Unlike QString::trimmed(), this keeps line breaks. " a b\t" gives "a b"; for a piece of blanks
// alone the first loop runs to the end, the second does nothing and the result is empty.
QString trimmedOfSpacesAndTabs(const QString& piece) {
    qsizetype start = 0;
    qsizetype end = piece.size();
    while (start < end && isSpaceOrTab(piece.at(start))) ++start;
    while (end > start && isSpaceOrTab(piece.at(end - 1))) --end;
    return piece.mid(start, end - start);
}

} // namespace

ProjectEditorState::ProjectEditorState(QObject* parent)
    : QObject(parent), symbolCategory_(categories().front().title),
      runJob_([](std::function<void()> job) { PicturePool::pool().start(std::move(job)); }),
      self_(std::make_shared<ProjectEditorState*>(this)) {}

// Destroying self_ ends the weak references held by unfinished imports, so nothing has to wait for
// the workers.
ProjectEditorState::~ProjectEditorState() = default;

const QStringList& ProjectEditorState::swatchNames() {
    static const QStringList names{"mint", "sky", "violet", "peach", "pink", "green"};
    return names;
}

const QStringList& ProjectEditorState::categoryTitles() {
    static const QStringList titles = [] {
        QStringList list;
        for (const SymbolCategory& category : categories()) list.append(category.title);
        return list;
    }();
    return titles;
}

const QStringList& ProjectEditorState::symbolsOf(const QString& category) {
    const auto& table = categories();
    const auto found = std::ranges::find(table, category, &SymbolCategory::title);
    return found == table.end() ? table.front().symbols : found->symbols;
}

// "a, b,,c " gives "a", "b", "" and "c". load() joins the stored aliases with ", ", and the
// trimming here takes the added space off again.
QStringList ProjectEditorState::splitAliases(const QString& text) {
    QStringList pieces = text.split(u',');
    for (QString& piece : pieces) piece = trimmedOfSpacesAndTabs(piece);
    return pieces;
}

std::optional<QString> ProjectEditorState::colorValue(const QColor& color) {
    if (!color.isValid()) return std::nullopt;
    const QColor rgb = color.toRgb();
    if (!rgb.isValid()) return std::nullopt;
    // Rounds to the nearest step and clamps, so each channel fits the two digits it is given
    // below. Channels of 1.0, 0.5 and 0 become 255, 128 and 0, written "#FF8000".
    auto channel = [](float value) { return int(std::clamp(std::lround(double(value) * 255.0), 0L, 255L)); };
    return QStringLiteral("#%1%2%3")
        .arg(channel(rgb.redF()), 2, 16, QLatin1Char('0'))
        .arg(channel(rgb.greenF()), 2, 16, QLatin1Char('0'))
        .arg(channel(rgb.blueF()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

void ProjectEditorState::setViewModel(KivoViewModel* model) {
    const bool changed = viewModel_.change(model, [this](KivoViewModel* followed) {
        connect(followed, &KivoViewModel::busyChanged, this, [this] {
            // busyChanged may arrive while the answer stays the same, for instance when the name
            // is empty; then nothing is announced.
            if (couldSave_ != canSave()) {
                couldSave_ = canSave();
                Q_EMIT canSaveChanged();
            }
        });
    });
    if (!changed) return;
    Q_EMIT viewModelChanged();
    // Recorded without a comparison, since the new model may be busy or null. The working copy is
    // left as it was: only load() reads a project from the new model.
    couldSave_ = canSave();
    Q_EMIT canSaveChanged();
}

// Only remembers the id. The copy stays that of the former project until load() is called.
void ProjectEditorState::setProjectId(const QString& id) {
    if (projectId_ == id) return;
    projectId_ = id;
    Q_EMIT projectIdChanged();
}

QString ProjectEditorState::name() const {
    return project_ ? project_->name : QString();
}

void ProjectEditorState::setName(const QString& name) {
    if (!project_ || project_->name == name) return;
    change([&](Project& project) { project.name = name; });
}

QString ProjectEditorState::status() const {
    return project_ ? json::rawValue(project_->status) : QString();
}

// The parsed value is compared, so an unknown text and the present status both leave the copy
// alone and send no signal.
void ProjectEditorState::setStatus(const QString& status) {
    const auto value = json::fromRawValue<ProjectStatus>(status);
    if (!project_ || !value || *value == project_->status) return;
    change([&](Project& project) { project.status = *value; });
}

QString ProjectEditorState::folderColor() const {
    return project_ ? project_->folderColor.value_or(QString()) : QString();
}

QString ProjectEditorState::folderSymbol() const {
    return project_ ? project_->folderSymbol.value_or(QString()) : QString();
}

QByteArray ProjectEditorState::artwork() const {
    return project_ ? project_->folderArtwork.value_or(QByteArray()) : QByteArray();
}

bool ProjectEditorState::hasArtwork() const {
    return project_ && project_->folderArtwork.has_value();
}

bool ProjectEditorState::artworkFull() const {
    return project_ && project_->folderArtworkFull.value_or(false);
}

void ProjectEditorState::setArtworkFull(bool full) {
    // Compared as optionals: a copy with no style set differs from false, although artworkFull()
    // reads both as false. Setting false then stores it.
    if (!project_ || project_->folderArtworkFull == std::optional(full)) return;
    change([&](Project& project) { project.folderArtworkFull = full; });
}

QString ProjectEditorState::folderPath() const {
    return project_ ? project_->destinationFolder.path() : QString();
}

QString ProjectEditorState::selectedSwatch() const {
    if (!project_ || !project_->folderColor) return defaultSwatch;
    // A custom colour such as "#FF8000" is no swatch name, so the empty text leaves every swatch
    // unmarked.
    return swatchNames().contains(*project_->folderColor) ? *project_->folderColor : QString();
}

QString ProjectEditorState::selectedSymbol() const {
    if (!project_) return defaultSymbol;
    return project_->folderArtwork ? QString() : project_->folderSymbol.value_or(defaultSymbol);
}

// The text lives beside the copy and reaches project_->aliases only in save().
void ProjectEditorState::setAliases(const QString& text) {
    if (aliases_ == text) return;
    aliases_ = text;
    Q_EMIT aliasesChanged();
}

void ProjectEditorState::setSyncToFolder(bool on) {
    if (syncToFolder_ == on) return;
    syncToFolder_ = on;
    Q_EMIT syncToFolderChanged();
}

void ProjectEditorState::setSyncFeedback(const QString& text) {
    if (syncFeedback_ == text) return;
    syncFeedback_ = text;
    Q_EMIT syncFeedbackChanged();
}

void ProjectEditorState::setSymbolCategory(const QString& title) {
    if (symbolCategory_ == title) return;
    symbolCategory_ = title;
    Q_EMIT symbolCategoryChanged();
}

// save() relies on this test for more than the button: it also guarantees that project_ and
// viewModel_ are set.
bool ProjectEditorState::canSave() const {
    return project_ && !project_->name.isEmpty() && viewModel_ && !viewModel_->busy();
}

QStringList ProjectEditorState::statuses() const {
    QStringList list;
    for (const auto& [status, raw] : json::EnumRawValues<ProjectStatus>::values) list.append(QString::fromUtf8(raw));
    return list;
}

bool ProjectEditorState::load() {
    const auto id = parseUuid(projectId_);
    const auto stored = viewModel_ ? viewModel_->project(id) : std::nullopt;
    // Leaving here keeps an earlier copy and the sheet's state untouched, so the reset below must
    // stay after this test.
    if (!stored) return false;
    // A sheet shown again starts afresh: its own state as on a first opening, and no import started
    // before may still land in the new copy.
    latestImport_->store(++importGeneration_);
    // Cleared by hand, because finishImport() returns before clearing it when the answer belongs
    // to an import from before this load.
    setArtworkLoading(std::nullopt);
    setArtworkError(std::nullopt);
    setSyncFeedback({});
    setSyncToFolder(true);
    setSymbolCategory(categories().front().title);
    project_ = stored;
    setAliases(project_->aliases.join(QStringLiteral(", ")));
    detectedTag_ = viewModel_->projects()->folderTagInfo(project_->destinationFolder);
    Q_EMIT detectedTagChanged();
    // Unlike takeDetectedColor(), this never replaces a colour the project already has. It edits
    // the copy directly, since copyChanged follows for the whole copy anyway. The borrowed colour
    // is part of the copy from here on and goes along when the user saves.
    if (!project_->folderColor && detectedTag_) project_->folderColor = detectedTag_->color;
    Q_EMIT copyChanged();
    couldSave_ = canSave();
    Q_EMIT canSaveChanged();
    return true;
}

// The common path for edits made through the controls. The edit runs first, so whoever answers
// copyChanged reads the new values; canSaveChanged follows only when the answer flipped, as when
// the name goes from "A" to empty.
void ProjectEditorState::change(const std::function<void(Project&)>& edit) {
    if (!project_) return;
    edit(*project_);
    Q_EMIT copyChanged();
    if (couldSave_ != canSave()) {
        couldSave_ = canSave();
        Q_EMIT canSaveChanged();
    }
}

void ProjectEditorState::chooseSwatch(const QString& name) {
    change([&](Project& project) { project.folderColor = name; });
}

void ProjectEditorState::chooseCustomColor(const QColor& color) {
    const auto value = colorValue(color);
    if (!value) return;
    change([&](Project& project) { project.folderColor = *value; });
}

void ProjectEditorState::takeDetectedColor() {
    if (!detectedTag_) return;
    // Replaces whatever colour the copy has, a custom one included.
    change([&](Project& project) { project.folderColor = detectedTag_->color; });
}

void ProjectEditorState::chooseSymbol(const QString& symbol) {
    change([&](Project& project) {
        project.folderSymbol = symbol;
        // selectedSymbol() is empty while a picture is set, so the chosen tile would not show as
        // chosen if the picture stayed.
        project.folderArtwork.reset();
    });
}

void ProjectEditorState::removeArtwork() {
    change([](Project& project) {
        project.folderArtwork.reset();
        project.folderArtworkFull = false;
    });
}

void ProjectEditorState::setArtworkError(std::optional<QString> text) {
    if (artworkError_ == text) return;
    artworkError_ = std::move(text);
    Q_EMIT artworkErrorChanged();
}

void ProjectEditorState::setArtworkLoading(std::optional<QString> fileName) {
    // None and an empty name differ here: none means no import, an empty name means dropped bytes
    // are being read. Replacing one import by another of the same file name sends no signal, as
    // the shown state is the same.
    if (artworkLoading_ == fileName) return;
    artworkLoading_ = std::move(fileName);
    Q_EMIT artworkLoadingChanged();
}

ImagePanel ProjectEditorState::artworkPanel() {
    // Both cases of every extension: the panel matches names exactly, and cameras write "IMG_1.JPG".
    return ImagePanel{QStringLiteral("Chọn ảnh"),
                      {},
                      {QStringLiteral("Ảnh (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.heic *.HEIC *.tif *.TIF *.tiff "
                                      "*.TIFF *.icns *.ICNS)")}};
}

// Without a view model or an image chooser this does nothing.
void ProjectEditorState::chooseArtwork() {
    ImageChooser* chooser = viewModel_ ? viewModel_->imageChooser() : nullptr;
    if (!chooser) return;
    if (const std::optional<FilePath> chosen = chooser->chooseImage(artworkPanel())) {
        importFile(QUrl::fromLocalFile(chosen->path()));
    }
}

void ProjectEditorState::importFile(const QUrl& url) {
    // A URL that is not local, or whose path FilePath refuses, is ignored without an error text
    // and without disturbing a running import.
    const auto file = url.isLocalFile() ? FilePath::fromPath(url.toLocalFile()) : std::nullopt;
    if (!file) return;
    startImport(file->name(), [file = *file] { return ArtworkImporter::fromFile(file); });
}

void ProjectEditorState::importBytes(const QByteArray& bytes) {
    // The empty name marks dropped bytes, so a failure text is passed on without a file name in
    // front. The job holds its own QByteArray and does not depend on the caller's.
    startImport(QString(), [bytes] { return ArtworkImporter::fromBytes(bytes); });
}

// Starts a numbered import and returns without its result, unless the job runner works at once.
// The job checks its number, decodes, and posts the answer to the application object;
// finishImport() checks the number again before touching the copy.
void ProjectEditorState::startImport(const QString& fileName, std::function<ImportedArtwork()> import) {
    const std::uint64_t generation = ++importGeneration_;
    latestImport_->store(generation);
    setArtworkLoading(fileName);
    std::weak_ptr<ProjectEditorState*> editor = self_;
    // The job captures no `this`, because the editor may be destroyed while the job waits or
    // decodes. It uses only its own copies, the shared atomic number and the weak reference, which
    // it passes on without locking.
    runJob_([import = std::move(import), editor = std::move(editor), generation, latest = latestImport_, fileName] {
        // Replaced while it waited for its turn: a huge picture is not decoded for nothing.
        if (latest->load() != generation) return;
        ImportedArtwork result = import();
        if (!result.png && !fileName.isEmpty()) {
            result.failure = QStringLiteral("“") + fileName + QStringLiteral("”: ") + result.failure;
        }
        // With the application object gone there is no event loop to bring the answer back, so the
        // result is dropped.
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        // Back on the main thread, where the editor lives and dies: there the weak reference tells
        // for certain whether it is still there.
        QMetaObject::invokeMethod(
            app,
            [editor, generation, result = std::move(result)] {
                if (const auto alive = editor.lock()) (*alive)->finishImport(generation, result);
            },
            Qt::QueuedConnection);
    });
}

void ProjectEditorState::finishImport(std::uint64_t generation, const ImportedArtwork& result) {
    // Catches an import replaced after the worker's own check. If 5 is decoding when 6 starts, the
    // answer of 5 still arrives, finds 6 and is dropped. The loading state is left alone, as it
    // now belongs to 6.
    if (generation != importGeneration_) return;
    setArtworkLoading(std::nullopt);
    if (!result.png) {
        // A failed import keeps the picture the copy had before.
        setArtworkError(result.failure);
        return;
    }
    // Picture and style change in one edit, so copyChanged is sent once and no reader sees the new
    // picture with the old style. A new picture starts out filling the whole icon.
    change([&](Project& project) {
        project.folderArtwork = *result.png;
        project.folderArtworkFull = true;
    });
    // An earlier refusal stays readable while the next import runs and goes only once one
    // succeeds, or on load().
    setArtworkError(std::nullopt);
}

// Styles the folder from the copy as it stands and saves nothing; closing the sheet afterwards
// does not undo it.
void ProjectEditorState::applyToFolderNow() {
    if (project_ && viewModel_) setSyncFeedback(viewModel_->projects()->restyleWithLabel(*project_));
}

// Only the folder is reset. The copy keeps its colour, symbol and picture, so a later save with
// syncToFolder on applies them to the folder again.
void ProjectEditorState::resetFolderNow() {
    if (project_ && viewModel_) setSyncFeedback(viewModel_->projects()->resetWithLabel(project_->destinationFolder));
}

bool ProjectEditorState::save() {
    if (!canSave()) return false;
    // Split before the copy is handed on, as both calls below receive the project with its new
    // aliases. No copyChanged is sent for it.
    project_->aliases = splitAliases(aliases_);
    if (syncToFolder_) viewModel_->projects()->applyFolderStyle(*project_, true);
    viewModel_->projects()->save(*project_);
    return true;
}

QVariant ProjectEditorState::workingCopy() const {
    // The QVariant holds a copy of the project, so changing it does not reach the editor. Aliases
    // typed since load() are not in it yet. Before load() it is an invalid QVariant.
    return project_ ? QVariant::fromValue(*project_) : QVariant();
}

} // namespace kivo

#include "moc_project_editor_state.cpp"
