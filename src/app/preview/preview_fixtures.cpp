/*
 * Builds made-up data and ready-to-show view models for previews of the app, with paths under
 * /preview. Most scenes start from one base snapshot, change it by scene name, pass it to
 * PreviewStage::viewModel, and then put trays, notices or reviews on the finished model. Snapshot
 * edits therefore have to come before the model is made, and the show calls after it. Scenes pick
 * files, projects and grants from the base snapshot by position, so the order in which it lists
 * them is part of the contract. Ids are made afresh on each call, so records that belong together
 * have to share one variable.
 */
#include "app/preview/preview_fixtures.h"

#include "app/preview/preview_stage.h"

#include "core/classification/classification_engine.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace kivo::PreviewFixtures {

namespace {

// The grants, the records and the AI folder list share these paths, so a changed path moves them
// together. Some longer paths elsewhere are written out in full and need the same edit by hand.
const QString desktop = QStringLiteral("/preview/Desktop");
const QString projectsHome = QStringLiteral("/preview/Projects");
const QString client = QStringLiteral("Lumen");

// Makes a record for a file directly on the preview desktop without touching the disk. The caller
// gives the inode and size, and the identity's time is fixed at Unix second 0, so the same
// arguments give equal identities on each run.
FileRecord desktopFile(const QString& name, std::uint64_t inode, std::uint64_t size) {
    return FileRecord{FilePath::absolute(desktop).appending(name), FilePath::absolute(desktop),
                      FileIdentity{0, inode, size, Instant::fromUnixSeconds(0)}, std::nullopt, std::nullopt};
}

// A picture for a project, drawn here so that the sample needs no file: a sunset over hills,
// `size` pixels, as PNG bytes.
QByteArray artwork(QSize size, QColor sky, QColor hills, const char* format = "PNG") {
    // A QImage made from a size alone has undefined pixels. The gradient fill below covers the
    // whole rectangle, which is what makes the result opaque and well defined, also when it is
    // written as JPEG.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, sky.lighter(150));
    gradient.setColorAt(1, sky);
    painter.fillRect(image.rect(), gradient);
    // Without this the default pen would draw a thin outline round the sun and the hills.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 160));
    // Sizes are fractions of the canvas, so the scene scales with it. At 320 by 200 the sun is
    // 70.4 pixels wide, with its box starting at x 192 and y 36; the width sets both sides, which
    // keeps it round.
    const double side = size.width() * 0.22;
    painter.drawEllipse(QRectF(size.width() * 0.6, size.height() * 0.18, side, side));
    painter.setBrush(hills);
    // The ellipse runs past the left and bottom edges and is clipped, so just its top shows as a
    // hill. At 320 by 200 it starts at x -64 and y 110 and would end at y 270.
    painter.drawEllipse(QRectF(-size.width() * 0.2, size.height() * 0.55, size.width() * 0.9, size.height() * 0.8));
    painter.setBrush(hills.darker(130));
    // Drawn last, so the darker hill covers part of the first one. At 320 by 200 it spans x 112 to
    // 416 and leaves the picture on the right.
    painter.drawEllipse(QRectF(size.width() * 0.35, size.height() * 0.62, size.width() * 0.95, size.height() * 0.8));
    // Painting has to be finished before the image is read for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into `bytes` and must be open for writing before the save. A
    // buffer has no file name to take a suffix from, so the format is passed by name.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// What the settings' diagnostics list: associations with both projects and one whose project is gone,
// and twelve decisions, more than the ten offered to undo.
LearningData learned(const std::vector<Project>& projects, Instant now) {
    // The list below reads projects[0] and projects[1] without a check, so the caller must pass at
    // least two projects. The association for "poster" gets a new id that matches none of them,
    // which makes it the orphan.
    LearningData learning;
    learning.associations = {
        {QStringLiteral("lumen"), projects[0].id, 6, 1}, {QStringLiteral("rebrand"), projects[0].id, 3, 0},
        {QStringLiteral("tra"), projects[1].id, 2, 0},   {QStringLiteral("bao"), projects[1].id, 0, 2},
        {QStringLiteral("poster"), newUuid(), 1, 0},
    };
    const QStringList names{
        QStringLiteral("Lumen_logo_v1.ai"),     QStringLiteral("Lumen_logo_v2.ai"),
        QStringLiteral("Tra_Sen_hop.pdf"),      QStringLiteral("Lumen_KV_v3.psd"),
        QStringLiteral("bao_bi_mat_truoc.png"), QStringLiteral("SGDW_poster.jpg"),
        QStringLiteral("Lumen_brief.docx"),     QStringLiteral("Tra_Sen_nhan.ai"),
        QStringLiteral("qN-post-15_anh1.png"),  QStringLiteral("qN-post-15_anh2.png"),
        QStringLiteral("Lumen_final.png"),      QStringLiteral("SGDW_banner.psd"),
    };
    // Decisions are dealt out to the projects in turn and dated one hour apart, oldest first. With
    // twelve names and three projects, the first is 12 hours old and goes to project 0, the fourth
    // is 9 hours old and goes to project 0 again, and the last is 1 hour old and goes to project
    // 2.
    for (int at = 0; at < names.size(); ++at) {
        // The cast keeps the remainder in unsigned arithmetic, matching the type of size(). An
        // empty project list would divide by zero here.
        const Project& chosen = projects[std::size_t(at) % projects.size()];
        learning.feedback.push_back(
            Feedback{newUuid(), now - 3600.0 * double(names.size() - at), names[at], {}, chosen.id, std::nullopt});
    }
    return learning;
}

} // namespace

// The base for the scenes below. `now` anchors the learning, the ZIP history and the
// classification, so ages stay the same relative to it whatever the date.
Snapshot sample(Instant now) {
    const FilePath home = FilePath::absolute(projectsHome);
    const QString brand = client + QStringLiteral(" Rebrand");
    // Order matters: the colours below, the learned associations and the scenes that use front()
    // expect the Lumen project first. The second project's folder is named 2405, unlike its
    // display name.
    std::vector<Project> projects{
        Project::make(brand, home.appending(brand), {client.toUpper()}),
        Project::make(QStringLiteral("2405 Bao bì Trà Sen"), home.appending(QStringLiteral("2405"))),
        Project::make(QStringLiteral("SGDW"), home.appending(QStringLiteral("SGDW"))),
    };
    // The three ways a project's folder is drawn: a named colour with a symbol; a colour of the
    // user's own with a picture on the pocket; the user's picture alone.
    projects[0].folderColor = QStringLiteral("mint");
    projects[0].folderSymbol = QStringLiteral("paintbrush");
    projects[1].folderColor = QStringLiteral("#E8743B");
    projects[1].folderSymbol = QStringLiteral("leaf.fill");
    projects[1].folderArtwork = artwork(QSize(320, 200), QColor(233, 120, 80), QColor(70, 120, 90));
    projects[2].folderArtwork = artwork(QSize(240, 200), QColor(90, 110, 200), QColor(60, 90, 70));
    projects[2].folderArtworkFull = true;

    Snapshot snapshot;
    // This is a copy. The local list is still used below for the learning and the classifier, so a
    // later change to one does not reach the other.
    snapshot.state.projects = projects;
    // The order is relied on: the ZIP rule takes the grant at index 2, and the AI settings scene
    // keeps the first two and allows the folder of the first.
    snapshot.state.grants = {
        FolderGrant{newUuid(), QByteArray(), desktop, FolderGrant::Role::watch},
        FolderGrant{newUuid(), QByteArray(), projectsHome, FolderGrant::Role::projectHome},
        FolderGrant{newUuid(), QByteArray(), QStringLiteral("/preview/Downloads"), FolderGrant::Role::watch},
    };
    snapshot.state.learning = learned(projects, now);
    // The rule points at the Downloads grant by its id, so that grant must already be in the list.
    // Its time is 30 days before `now`, or 2,592,000 seconds.
    snapshot.state.settings.zipCleanupRule = ZipCleanupRule{newUuid(), snapshot.state.grants[2].id, now - 86'400 * 30};
    snapshot.zipCleanupStatus = QStringLiteral("1 ZIP vào Thùng rác · 2 ZIP mới đang chờ.");
    // Counts the days down while the version goes up: day 12 gives v1, the oldest, and day 1 gives
    // v12, the newest. The twelve events are therefore in order of time.
    for (int day = 12; day >= 1; --day) {
        const QString name = QStringLiteral("Lumen_assets_v%1.zip").arg(13 - day);
        snapshot.zipCleanupEvents.push_back(
            ZipCleanupEvent{newUuid(), name, QStringLiteral("/preview/Downloads/") + name, now - 86'400.0 * day});
    }

    // The inodes 1 to 3 are taken here; records added elsewhere for the desktop go on from other
    // numbers to stay distinct.
    const FileRecord finalImage = desktopFile(client + QStringLiteral("_final.png"), 1, 12'400'000);
    const FileRecord keyVisual = desktopFile(client + QStringLiteral("_KV_v4.psd"), 2, 800'000'000);
    const FileRecord looseImage = desktopFile(QStringLiteral("final.png"), 3, 900'000);
    // The assignment steers the classifier only; the state document keeps none.
    const Assignment keyVisualPlacement{keyVisual.fingerprint(), projects.front().id, Category::working};

    // The classifier gets this empty learning data instead of the sample's learned associations,
    // so those are there for display and do not sway the three results.
    const LearningData learning;
    const Thresholds thresholds;
    const auto classify = [&](const FileRecord& file, const std::vector<Project>& against,
                              const std::optional<Assignment>& assignment) {
        return ClassificationEngine::classify(file, against, learning, {}, thresholds, assignment, now);
    };
    // The final image is compared with the first project alone, the other two files with all
    // three. Scenes take these by index, 0 for the final image, 1 for the key visual and 2 for the
    // loose image, so a new file belongs at the end.
    snapshot.files = {
        classify(finalImage, {projects.front()}, std::nullopt),
        classify(keyVisual, projects, keyVisualPlacement),
        classify(looseImage, projects, std::nullopt),
    };
    return snapshot;
}

// A cleanup plan with two folders to remove and two that are kept. The totals are typed in, not
// summed, so a changed size above needs its totals changed as well.
AppTempCleanupPlan storageSample() {
    const FilePath staging = FilePath::absolute(QStringLiteral("/preview/Kivo/Staging"));
    AppTempCandidate handoff;
    handoff.directory = staging.appending(QStringLiteral("4C2A91F0"));
    handoff.files = {FileRecord{handoff.directory.appending(QStringLiteral("Lumen_Rebrand_gui_khach.zip")),
                                handoff.directory, FileIdentity{0, 20, 184'000'000, Instant::fromUnixSeconds(0)},
                                std::nullopt, std::nullopt}};
    // A candidate with no files: a leftover folder that adds nothing to the bytes to be reclaimed.
    AppTempCandidate empty;
    empty.directory = staging.appending(QStringLiteral("9B77E3D2"));
    AppTempCleanupPlan plan;
    plan.candidates = {handoff, empty};
    // The first kept folder has a known size and an archive name. The second could not be read, so
    // its size is nullopt, meaning unknown and not zero, and its name is empty.
    plan.retained = {AppTempRetained{staging.appending(QStringLiteral("7D3E0B55")), 128'000'000,
                                     AppTempRetained::Reason::awaitingReconciliation,
                                     QStringLiteral("Tet_Campaign-handoff.zip")},
                     AppTempRetained{staging.appending(QStringLiteral("1F00AA21")), std::nullopt,
                                     AppTempRetained::Reason::unreadable, QString()}};
    plan.usage.recordsBytes = 2'400'000;
    // The sum of the known sizes: 184,000,000 in the candidate plus 128,000,000 in the kept
    // folder. The unreadable folder adds nothing, which is why the usage is marked incomplete
    // below.
    plan.usage.temporaryBytes = 312'000'000;
    plan.usage.reclaimableBytes = 184'000'000;
    plan.usage.retainedFolders = 2;
    plan.usage.complete = false;
    // Names the same folder as the unreadable entry above, so the two have to be changed together.
    plan.usage.issues = {QStringLiteral("Folder unavailable: /preview/Kivo/Staging/1F00AA21")};
    return plan;
}

std::vector<FileRecord> sampleRecords() {
    std::vector<FileRecord> records;
    // Binding the loop to a data member of the returned temporary keeps the whole snapshot alive
    // until the loop ends.
    for (const Classification& file : sample().files) {
        records.push_back(file.file);
    }
    // Inodes go on from 4, since the sample's own files use 1 to 3. The sizes run from 640 bytes
    // to 3,210,000,000, which is more than a signed 32-bit number holds.
    records.push_back(desktopFile(QStringLiteral("Brief_Tra_Sen.pdf"), 4, 2'350'000));
    records.push_back(desktopFile(QStringLiteral("Teaser_15s.MOV"), 5, 148'000'000));
    records.push_back(desktopFile(QStringLiteral("Assets_goc.zip"), 6, 3'210'000'000));
    records.push_back(desktopFile(QStringLiteral("Voice-over.m4a"), 7, 640));
    // A long name with Vietnamese letters and a dash, which shows how a row copes with text wider
    // than its column.
    records.push_back(desktopFile(
        QStringLiteral("Biên bản họp khách hàng tuần 24 — góp ý lần cuối cho bộ nhận diện.docx"), 8, 48'200));
    return records;
}

// The base sample with the storage plan laid over it. The plan is set on the model itself, so the
// model has to exist first.
std::unique_ptr<KivoViewModel> model() {
    auto model = PreviewStage::viewModel(sample());
    PreviewStage::showStorage(*model, storageSample(), false);
    return model;
}

namespace {

// Two of the sample's files staged for its first project: the first passes, the second meets a file
// of its name. As an undo, both go back to the desktop and pass.
std::pair<OperationPlan, std::vector<ValidationResult>> previewTray(const Snapshot& snapshot, bool undo) {
    // One batch id serves the plan and both operations, which ties them together as a single
    // action.
    const Uuid batch = newUuid();
    const FilePath folder = snapshot.state.projects.front().destinationFolder.appending(QStringLiteral("Working"));
    OperationPlan plan{batch, Instant::now(), {}};
    std::vector<ValidationResult> checks;
    // Reads the first two files without a check, so the snapshot must hold at least two files and
    // one project. For the base sample they are Lumen_final.png and Lumen_KV_v4.psd.
    for (size_t at = 0; at < 2; ++at) {
        const FileRecord& file = snapshot.files[at].file;
        const FilePath placed = folder.appending(file.filename());
        PlannedOperation operation{newUuid(), batch, file.url, placed, std::nullopt, OperationType::move, std::nullopt};
        // An undo swaps the ends of the move: the file starts in the Working folder and returns to
        // its place on the desktop.
        if (undo) {
            operation.source = placed;
            operation.destination = file.url;
            operation.type = OperationType::undo;
        }
        plan.operations.push_back(operation);
        // The check holds a copy of the operation, so it must be made after the undo changes
        // above. No message means a pass: forward, index 0 passes and index 1 reports the
        // conflict; as an undo both pass. The explicit std::optional gives the two branches a
        // common type.
        checks.push_back({operation, undo || at == 0
                                         ? std::nullopt
                                         : std::optional(QStringLiteral("Name conflict: ") + placed.name() +
                                                         QStringLiteral(" already exists. Nothing was overwritten."))});
    }
    return {plan, checks};
}

} // namespace

// Picks a variation of the base sample by name. A name that matches nothing below gives the
// unchanged sample.
std::unique_ptr<KivoViewModel> sortingScene(const QString& scene) {
    Snapshot snapshot = sample();
    if (scene == QLatin1String("empty")) {
        snapshot.files.clear();
    }
    if (scene == QLatin1String("suggested")) {
        // The loose file, which no project claims, would be on top.
        snapshot.files.removeIf([](const Classification& file) { return file.state == ConfidenceState::noIdea; });
    }
    if (scene == QLatin1String("manyProjects")) {
        // Enough projects for the shelf's search field, one of them with a long name.
        const FilePath home = FilePath::absolute(projectsHome);
        // The names are plain UTF-8 literals and have to go through fromUtf8 to keep their
        // accents. An empty colour string stands for a project without a colour.
        const std::pair<const char*, const char*> more[] = {{"Lịch Tết 2026 cho khách hàng Hoa Mai", "peach"},
                                                            {"Menu Quán Gió", "lime"},
                                                            {"Poster Hội chợ", "rose"},
                                                            {"Sổ tay thương hiệu", "violet"},
                                                            {"Website Nhà Sách", ""}};
        for (const auto& [name, color] : more) {
            Project project = Project::make(QString::fromUtf8(name), home.appending(QString::fromUtf8(name)));
            // Tests the first character, so the empty string leaves folderColor unset instead of
            // storing an empty name.
            if (*color) {
                project.folderColor = QString::fromUtf8(color);
            }
            snapshot.state.projects.push_back(project);
        }
    }
    // Just the project list is emptied; the snapshot's files keep the results worked out against
    // the projects in sample().
    if (scene == QLatin1String("noProjects")) {
        snapshot.state.projects.clear();
    }
    if (scene == QLatin1String("notices")) {
        snapshot.canUndoTrash = true;
        snapshot.issues = {QStringLiteral("Folder access is missing or revoked. Reconnect the approved folders."),
                           QStringLiteral("Folder unavailable: /preview/Desktop")};
    }
    auto model = PreviewStage::viewModel(snapshot);
    // The tray is built from the same snapshot the model got, so its operations name files and a
    // project that the model also holds. Plan and checks are moved, as nothing here reads them
    // afterwards.
    if (scene == QLatin1String("tray") || scene == QLatin1String("undoTray")) {
        auto [plan, checks] = previewTray(snapshot, scene == QLatin1String("undoTray"));
        PreviewStage::showQuickMove(*model, std::move(plan), std::move(checks));
    }
    // The second half of this scene. The trash and folder notices went into the snapshot above,
    // while the tray message is set on the model and so has to wait until it exists.
    if (scene == QLatin1String("notices")) {
        PreviewStage::showTray(*model, QStringLiteral("Đã xếp gọn 2 tệp."),
                               QStringLiteral("Source changed since the plan was created. File left untouched."),
                               newUuid());
    }
    return model;
}

std::unique_ptr<KivoViewModel> projectsScene(const QString& name) {
    Snapshot scene = sample();
    // The learning is cleared along with the projects, since its associations and decisions refer
    // to them by id.
    if (name == QLatin1String("empty")) {
        scene.state.projects.clear();
        scene.state.learning = {};
        return PreviewStage::viewModel(scene);
    }
    const FilePath home = FilePath::absolute(projectsHome);
    // Appends to the snapshot, so calls must come before the model is made. The folder takes the
    // project's name, and a colour of nullopt leaves the project without one.
    auto add = [&](const QString& name, ProjectStatus status, std::optional<QString> color) {
        Project project = Project::make(name, home.appending(name), {}, status);
        project.folderColor = std::move(color);
        scene.state.projects.push_back(std::move(project));
    };
    // Job 10 is added before Job 2, which is also how plain text order puts them; ordering by
    // number would swap the two. With the sample's three projects the scene has seven, in active,
    // dormant and archived states.
    add(QStringLiteral("Job 10 Poster"), ProjectStatus::active, QStringLiteral("peach"));
    add(QStringLiteral("Job 2 Poster"), ProjectStatus::active, QStringLiteral("sky"));
    add(QStringLiteral("Lịch Tết Ất Tỵ"), ProjectStatus::dormant, QStringLiteral("pink"));
    add(QStringLiteral("Catalogue 2023"), ProjectStatus::archived, std::nullopt);
    return PreviewStage::viewModel(scene);
}

std::unique_ptr<KivoViewModel> aiSettingsScene(Instant now) {
    Snapshot snapshot = sample(now);
    // Keeps the Desktop and Projects grants and drops Downloads, going by the order set in
    // sample().
    snapshot.state.grants.resize(2);
    // A reference into the snapshot, so the changes below reach the model just because it is made
    // afterwards.
    AIState& ai = snapshot.ai;
    ai.configuration.enabled = true;
    ai.configuration.freeTierConfirmed = true;
    ai.configuration.dataUseAcknowledged = true;
    ai.configuration.allowedFolders = {snapshot.state.grants.front().displayPath};
    // The day comes from the same `now` as the rest of the scene, so the three requests count
    // towards the day being shown.
    ai.usageDay = AIState::day(now);
    ai.requestsToday = 3;
    // The pause ends six hours, or 21,600 seconds, after `now`, so it is still running when the
    // scene is shown at that time.
    ai.pausedUntil = Instant{now.seconds + 6 * 3600};
    // Two flags describe the key's state; no key text is set here.
    snapshot.aiHasKey = true;
    snapshot.aiSessionKey = true;
    auto model = PreviewStage::viewModel(snapshot);
    PreviewStage::showAINotice(
        *model,
        QStringLiteral("Provider quota exhausted. Online AI paused until tomorrow; no retry or paid fallback."));
    return model;
}

namespace {
// What the references, delivery and rules tools show of the studio scene: a collection linking two of
// the project's files, a checklist of three with one ticked, three rules, two export folders, and a
// history of one archive made and one that failed.
void addStudioDocument(Snapshot& snapshot) {
    // The checklists and the category rules are both filed under the text form of the project's
    // id, so the same key has to be used for both.
    const QString key = uuidText(snapshot.state.projects.front().id);
    StudioState& studio = snapshot.studio;
    // Takes the second and third inventory entries, so the caller must fill the inventory first.
    // In the studio scene these are the Post1 and Post2 logos; at() stops on a list that is too
    // short instead of reading past it.
    studio.collections = {ReferenceCollection{
        newUuid(), QStringLiteral("Moodboard logo"), {snapshot.inventory.at(1), snapshot.inventory.at(2)}}};
    studio.checklists[key] = {DeliveryItem{newUuid(), QStringLiteral("Đã duyệt PDF in"), true},
                              DeliveryItem{newUuid(), QStringLiteral("Gửi bản xem trước cho khách"), false},
                              DeliveryItem{newUuid(), QStringLiteral("Đặt tên tệp theo quy tắc"), false}};
    studio.categoryRules[key] = {{QStringLiteral("psd"), Category::working},
                                 {QStringLiteral("ai"), Category::assets},
                                 {QStringLiteral("pdf"), Category::exportFolder}};
    const QString exports = QStringLiteral("/preview/Bàn giao");
    studio.exportGrants = {FolderGrant{newUuid(), {}, exports, FolderGrant::Role::watch},
                           FolderGrant{newUuid(), {}, desktop, FolderGrant::Role::watch}};
    // These two entries set the destination, the status and, for the failure, the error; the other
    // fields keep their defaults.
    JournalEntry failed;
    failed.operation.destination = FilePath::absolute(desktop + QStringLiteral("/Lumen Rebrand-handoff.zip"));
    failed.status = OperationStatus::failed;
    failed.error = QStringLiteral("Project changed during archiving. Nothing was exported; reload before retrying.");
    JournalEntry made;
    made.operation.destination = FilePath::absolute(exports + QStringLiteral("/Lumen Rebrand-handoff.zip"));
    made.status = OperationStatus::completed;
    snapshot.handoffs = {failed, made};
}
} // namespace

std::unique_ptr<KivoViewModel> studioScene() {
    Snapshot snapshot = sample();
    // A reference into the snapshot's project list, used until the end of the function. Adding or
    // removing projects after this point could leave it dangling.
    const Project& chosen = snapshot.state.projects.front();
    const FilePath folder = chosen.destinationFolder;
    // Builds a record for a path relative to the project folder. The record's folder is the
    // project's root even for nested files such as those in Export/Print.
    const auto projectFile = [&](const QString& relative, std::uint64_t inode, std::uint64_t size) {
        const FilePath url = folder.appending(relative);
        return FileRecord{url, folder, FileIdentity{0, inode, size, Instant::fromUnixSeconds(0)}, std::nullopt,
                          std::nullopt};
    };
    // The position counts: index 0 is the brief and index 1 the Post1 logo, which the duplicate
    // groups below reuse, and the collection takes indexes 1 and 2.
    snapshot.inventory = {projectFile(QStringLiteral("Brief.pdf"), 11, 2'350'000),
                          projectFile(QStringLiteral("Export/LUMEN-Logo-Post1.png"), 12, 640'000),
                          projectFile(QStringLiteral("Export/LUMEN-Logo-Post2.png"), 13, 655'000),
                          projectFile(QStringLiteral("Export/LUMEN-Logo-Post2-final.png"), 15, 702'000),
                          projectFile(QStringLiteral("Export/Print/LUMEN-Poster-A2.pdf"), 14, 18'400'000),
                          projectFile(QStringLiteral("Post3/LUMEN-Story-Post3.png"), 15, 410'000)};
    // Marks which project the inventory belongs to; the same id is selected on the model below.
    snapshot.inventoryProject = chosen.id;
    // Has to follow the inventory, because the collection copies entries from it.
    addStudioDocument(snapshot);
    snapshot.messages = {QStringLiteral("Scan complete."), QStringLiteral("Folder unavailable: /preview/Downloads"),
                         QStringLiteral("Source changed since the plan was created. File left untouched.")};
    auto model = PreviewStage::viewModel(snapshot);
    model->setStudioProjectID(chosen.id);
    // What a duplicate search of the project found: a pair of logos and three copies of the brief.
    const std::vector<FileRecord>& files = snapshot.inventory;
    // Files in a group share a size: 640,000 bytes for the two logos and 2,350,000 for the three
    // briefs. The extra copies, inodes 16 to 18, appear in the groups alone and not in the
    // inventory.
    PreviewStage::showDuplicates(
        *model,
        {FileGroup{QStringLiteral("5d41402abc4b2a76-0"),
                   QStringLiteral("2 tệp giống hệt"),
                   {files[1], projectFile(QStringLiteral("Export/Print/LUMEN-Logo-Post1 copy.png"), 16, 640'000)}},
         FileGroup{QStringLiteral("7d793037a0760186-0"),
                   QStringLiteral("3 tệp giống hệt"),
                   {files[0], projectFile(QStringLiteral("Export/Brief.pdf"), 17, 2'350'000),
                    projectFile(QStringLiteral("Export/Print/Brief (1).pdf"), 18, 2'350'000)}}},
        QStringLiteral("2 nhóm giống hệt. Chọn bản giữ trước khi bỏ bản thừa."));
    return model;
}

namespace {

// A project of nullopt stands for advice that found no matching project, as for the loose image
// below.
AIAdvice advice(std::optional<Uuid> project, Category category, const QString& filename, const QString& reason,
                AIConfidence confidence) {
    return AIAdvice{project, category, filename, reason, confidence};
}

} // namespace

std::unique_ptr<KivoViewModel> aiWorkbenchScene(bool withDraft, Instant now) {
    Snapshot snapshot = sample(now);
    const Project& lumen = snapshot.state.projects.front();
    // Copies of the three sample files, taken by the order set in sample(), so the AI records
    // below refer to the same files as the sorting list.
    const FileRecord finalImage = snapshot.files[0].file;
    const FileRecord keyVisual = snapshot.files[1].file;
    const FileRecord looseImage = snapshot.files[2].file;
    const FilePath folder = lumen.destinationFolder;
    snapshot.inventory = {
        FileRecord{folder.appending(QStringLiteral("Export/LUMEN-Logo-Post1.png")), folder,
                   FileIdentity{0, 12, 640'000, Instant::fromUnixSeconds(0)}, std::nullopt, std::nullopt},
        FileRecord{folder.appending(QStringLiteral("Teaser_15s.mov")), folder,
                   FileIdentity{0, 13, 148'000'000, Instant::fromUnixSeconds(0)}, std::nullopt, std::nullopt}};
    snapshot.inventoryProject = lumen.id;

    AIState& ai = snapshot.ai;
    ai.configuration.enabled = true;
    ai.configuration.automatic = true;
    ai.configuration.freeTierConfirmed = true;
    ai.configuration.dataUseAcknowledged = true;
    // Matches the desktop folder that desktopFile gives its records, so the files in the AI
    // records below lie inside the allowed folder.
    ai.configuration.allowedFolders = {desktop};
    ai.usageDay = AIState::day(now);
    ai.requestsToday = 4;
    snapshot.aiHasKey = true;

    // Oldest first, as the document keeps them.
    const auto record = [&](const FileRecord& file, AIRecordStatus status, std::optional<AIAdvice> given,
                            std::optional<QString> note, double hoursAgo) {
        AIRecord made = AIRecord::make(file, status, std::move(note), now - 3600.0 * hoursAgo);
        // AIRecord::make is not given the advice, so it is set on the record before the copy goes
        // into the list.
        made.advice = std::move(given);
        ai.records.push_back(made);
    };
    record(desktopFile(QStringLiteral("Lumen_moodboard.png"), 30, 2'400'000), AIRecordStatus::dismissed,
           advice(lumen.id, Category::reference, QStringLiteral("Lumen_moodboard_tham-khao.png"),
                  QStringLiteral("Bảng màu và kiểu chữ giống bộ nhận diện Lumen."), AIConfidence::medium),
           std::nullopt, 30);
    record(desktopFile(QStringLiteral("SGDW_banner.psd"), 31, 96'000'000), AIRecordStatus::failed, std::nullopt,
           QStringLiteral("Provider quota exhausted. Online AI paused until tomorrow; no retry or paid fallback."), 20);
    record(keyVisual, AIRecordStatus::started, std::nullopt, std::nullopt, 0.1);
    record(looseImage, AIRecordStatus::suggested,
           advice(std::nullopt, Category::reference, QStringLiteral("anh-tham-khao.png"),
                  QStringLiteral("Ảnh chụp màn hình một trang web, không khớp dự án nào."), AIConfidence::low),
           std::nullopt, 2);
    record(finalImage, AIRecordStatus::suggested,
           advice(lumen.id, Category::exportFolder, QStringLiteral("LUMEN-Logo-Final.png"),
                  QStringLiteral("Logo Lumen trên nền trắng, đã xuất bản cuối."), AIConfidence::high),
           std::nullopt, 1);

    auto model = PreviewStage::viewModel(snapshot);
    // Selects the project and then the AI section on the finished model, as neither is part of the
    // snapshot.
    model->setStudioProjectID(lumen.id);
    model->setStudioSection(StudioSection::ai);
    if (withDraft) {
        // Sample JSON text written by hand. It repeats the sample's three project names and the
        // final image's file name, so renaming either there means editing it here as well.
        const QString context = QStringLiteral(
            "{\n  \"file\": \"Lumen_final.png\",\n  \"projects\": [\n    \"Lumen Rebrand\",\n"
            "    \"2405 Bao bì Trà Sen\",\n    \"SGDW\"\n  ],\n  \"categories\": [\"Working\", \"Export\", "
            "\"Assets\", \"Reference\"]\n}");
        // The draft carries a drawn JPEG in place of the real picture. Its revision is read from
        // the same configuration the model was built from, so the two agree.
        model->onlineAI()->setDraft(
            AIDraft(finalImage, artwork(QSize(640, 400), QColor(120, 170, 230), QColor(60, 130, 90), "JPEG"), {},
                    lumen.id, context, ai.configuration.revision));
    }
    return model;
}

// Changes a model that already exists, unlike the functions that return a new one. The undo scene
// shows no plan, and a name not handled here leaves the model as it was.
void showStudioScene(KivoViewModel& model, const QString& scene) {
    if (scene == QLatin1String("undo")) {
        PreviewStage::showInlineRename(model, std::nullopt, {}, true);
        return;
    }
    if (scene != QLatin1String("ready") && scene != QLatin1String("issue")) return;
    // The model must hold at least one project. The old name below is that of a file in the studio
    // scene's inventory, so the rename fits a model made by studioScene.
    const FilePath folder = model.state().projects.front().destinationFolder.appending(QStringLiteral("Export"));
    // The second id is the batch. The plan below takes it from the operation instead of making a
    // new one, which keeps the two in the same batch.
    const PlannedOperation rename{newUuid(),
                                  newUuid(),
                                  folder.appending(QStringLiteral("LUMEN-Logo-Post2.png")),
                                  folder.appending(QStringLiteral("LUMEN-Social-Post3.png")),
                                  std::nullopt,
                                  OperationType::rename,
                                  std::nullopt};
    const OperationPlan plan = OperationPlan::make(rename.batchID, {rename});
    // Left empty for the ready scene, which marks the rename as passed; the issue scene fills in a
    // message for the same plan.
    std::optional<QString> issue;
    if (scene == QLatin1String("issue")) issue = QStringLiteral("Destination already exists.");
    PreviewStage::showInlineRename(model, plan, {ValidationResult{rename, issue}}, false);
}

namespace {
// Makes a journal entry from plain path strings. Outcome and error are left at their defaults, so
// callers set those for entries that did not succeed.
JournalEntry journaled(Uuid batch, OperationType type, const QString& source, const QString& destination,
                       OperationStatus status, Instant when) {
    JournalEntry entry;
    entry.operation = PlannedOperation{
        newUuid(), batch,       FilePath::absolute(source), FilePath::absolute(destination), std::nullopt,
        type,      std::nullopt};
    entry.timestamp = when;
    entry.status = status;
    return entry;
}
} // namespace

// Returns three groups of entries, oldest first. Entries that happened together share a batch id,
// and all times are counted back from `now`.
std::vector<JournalEntry> historySample(Instant now) {
    const QString lumen = projectsHome + QStringLiteral("/Lumen Rebrand/");
    const QString from = desktop + QStringLiteral("/");
    std::vector<JournalEntry> journal;

    // Two days ago: moves that were undone later the same day.
    const Uuid undoneBatch = newUuid();
    const Instant early = now - 2 * 86'400.0;
    for (const QString& name : {QStringLiteral("Moodboard_01.jpg"), QStringLiteral("Moodboard_02.jpg")}) {
        journal.push_back(journaled(undoneBatch, OperationType::move, from + name,
                                    lumen + QStringLiteral("Reference/") + name, OperationStatus::undone, early));
    }
    // The undo is a batch of its own: the first moves stay in the journal marked as undone, and
    // new entries record the way back with source and destination swapped, 600 seconds, or ten
    // minutes, later.
    const Uuid undoBatch = newUuid();
    for (const QString& name : {QStringLiteral("Moodboard_01.jpg"), QStringLiteral("Moodboard_02.jpg")}) {
        journal.push_back(journaled(undoBatch, OperationType::undo, lumen + QStringLiteral("Reference/") + name,
                                    from + name, OperationStatus::completed, early + 600));
    }

    // Yesterday: two structured names.
    const Uuid renames = newUuid();
    journal.push_back(journaled(renames, OperationType::rename, lumen + QStringLiteral("Export/poster final.png"),
                                lumen + QStringLiteral("Export/LUMEN-Poster-A3.png"), OperationStatus::completed,
                                now - 86'400));
    journal.push_back(journaled(renames, OperationType::rename, lumen + QStringLiteral("Export/banner.png"),
                                lumen + QStringLiteral("Export/LUMEN-Social-Banner.png"), OperationStatus::completed,
                                now - 86'400 + 5));

    // An hour ago: the sample's files, one refused by its checks and one that failed.
    const Uuid moves = newUuid();
    // The base time for the last batch; its three entries follow at 0, 1 and 2 seconds to keep
    // their order.
    const Instant recent = now - 3600;
    journal.push_back(journaled(moves, OperationType::move, from + client + QStringLiteral("_final.png"),
                                lumen + QStringLiteral("Export/") + client + QStringLiteral("_final.png"),
                                OperationStatus::completed, recent));
    JournalEntry skipped = journaled(moves, OperationType::move, from + QStringLiteral("final.png"),
                                     lumen + QStringLiteral("Export/final.png"), OperationStatus::failed, recent + 1);
    // A refused file and a broken-off one both have the status failed. The outcome tells them
    // apart: skipped here, failed for the key visual below.
    skipped.outcome = OperationOutcome::skipped;
    skipped.error = QStringLiteral("Name conflict: final.png already exists. Nothing was overwritten.");
    journal.push_back(skipped);
    JournalEntry failed = journaled(moves, OperationType::move, from + client + QStringLiteral("_KV_v4.psd"),
                                    lumen + QStringLiteral("Working/") + client + QStringLiteral("_KV_v4.psd"),
                                    OperationStatus::failed, recent + 2);
    failed.outcome = OperationOutcome::failed;
    failed.error = QStringLiteral("Source changed since the plan was created. File left untouched.");
    journal.push_back(failed);
    return journal;
}

std::unique_ptr<KivoViewModel> historyScene(const QString& scene) {
    Snapshot snapshot = sample();
    // The empty scene just leaves the history unset; the sample's files and projects are still
    // there.
    if (scene != QLatin1String("empty")) {
        snapshot.history = historySample();
    }
    return PreviewStage::viewModel(snapshot);
}

std::unique_ptr<KivoViewModel> planScene(const QString& scene) {
    Snapshot snapshot = sample();
    // True for the dryRun scene alone. That scene otherwise shows the same two operations as a
    // name that is not handled here.
    snapshot.state.settings.dryRun = scene == QLatin1String("dryRun");
    const FilePath working = snapshot.state.projects.front().destinationFolder.appending(QStringLiteral("Working"));
    const Uuid batch = newUuid();
    const FileRecord poster = desktopFile(QStringLiteral("Lumen_poster.png"), 41, 2'400'000);
    // Unlike the tray's operations, this one carries the file's identity, taken from the record so
    // that it matches the poster's inode and size.
    const PlannedOperation move{newUuid(),       batch,
                                poster.url,      working.appending(QStringLiteral("Lumen_poster.png")),
                                poster.identity, OperationType::move,
                                std::nullopt};
    const PlannedOperation rename{newUuid(),
                                  batch,
                                  working.appending(QStringLiteral("IMG_0412.jpg")),
                                  working.appending(QStringLiteral("LUMEN-Social-Post15.jpg")),
                                  FileIdentity{0, 42, 860'000, Instant::fromUnixSeconds(0)},
                                  OperationType::rename,
                                  std::nullopt};
    auto model = PreviewStage::viewModel(snapshot);
    // Shows the rename alone, with its check passed, and returns before the conflicting move is
    // added.
    if (scene == QLatin1String("clean")) {
        PreviewStage::showReview(*model, OperationPlan::make(batch, {rename}),
                                 {ValidationResult{rename, std::nullopt}});
        return model;
    }
    // One operation is refused and the other passes within the same plan. Both lists hold the move
    // first and the rename second, and each result carries a copy of its own operation.
    PreviewStage::showReview(
        *model, OperationPlan::make(batch, {move, rename}),
        {ValidationResult{move,
                          QStringLiteral("Name conflict: Lumen_poster.png already exists. Nothing was overwritten.")},
         ValidationResult{rename, std::nullopt}});
    return model;
}

} // namespace kivo::PreviewFixtures
