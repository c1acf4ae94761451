/*
 * Builds made-up projects, folder grants and files under "/preview" paths, and a view model on top
 * of them. The snapshot's files go through the real classification engine, so their placements
 * follow its rules instead of being written by hand. The longer list of records starts from that
 * snapshot's files and adds more names and sizes, while the view model takes the snapshot as it
 * is.
 */
#include "app/view_model/preview_fixtures.h"

#include "core/classification/classification_engine.h"

namespace kivo::PreviewFixtures {

namespace {

const QString desktop = QStringLiteral("/preview/Desktop");
const QString projectsHome = QStringLiteral("/preview/Projects");
const QString client = QStringLiteral("Lumen");

// The callers give each file its own inode, since the modification time is the same fixed one for
// all of them and sizes alone need not differ.
FileRecord desktopFile(const QString& name, std::uint64_t inode, std::uint64_t size) {
    return FileRecord{FilePath::absolute(desktop).appending(name), FilePath::absolute(desktop),
                      FileIdentity{0, inode, size, Instant::fromUnixSeconds(0)}, std::nullopt, std::nullopt};
}

} // namespace

Snapshot sample(Instant now) {
    const FilePath home = FilePath::absolute(projectsHome);
    const QString brand = client + QStringLiteral(" Rebrand");
    std::vector<Project> projects{
        Project::make(brand, home.appending(brand), {client.toUpper()}),
        Project::make(QStringLiteral("2405 Bao bì Trà Sen"), home.appending(QStringLiteral("2405"))),
        Project::make(QStringLiteral("SGDW"), home.appending(QStringLiteral("SGDW"))),
    };
    // The colours go by position, and the first project is also the one the assignment and the
    // first classification below use, so reordering the list changes the sample.
    projects[0].folderColor = QStringLiteral("mint");
    projects[1].folderColor = QStringLiteral("peach");

    Snapshot snapshot;
    // Copied, not moved: the classification below still reads `projects`.
    snapshot.state.projects = projects;
    // The grants get new ids at each call, so two samples do not share them.
    snapshot.state.grants = {
        FolderGrant{newUuid(), QByteArray(), desktop, FolderGrant::Role::watch},
        FolderGrant{newUuid(), QByteArray(), projectsHome, FolderGrant::Role::projectHome},
    };

    const FileRecord finalImage = desktopFile(client + QStringLiteral("_final.png"), 1, 12'400'000);
    const FileRecord keyVisual = desktopFile(client + QStringLiteral("_KV_v4.psd"), 2, 800'000'000);
    const FileRecord looseImage = desktopFile(QStringLiteral("final.png"), 3, 900'000);
    // The assignment steers the classifier only; the state document keeps none.
    const Assignment keyVisualPlacement{keyVisual.fingerprint(), projects.front().id, Category::working};

    const LearningData learning;
    const Thresholds thresholds;
    const auto classify = [&](const FileRecord& file, const std::vector<Project>& against,
                              const std::optional<Assignment>& assignment) {
        return ClassificationEngine::classify(file, against, learning, {}, thresholds, assignment, now);
    };
    // The first file is compared with the first project alone, the second with all three plus its
    // assignment, and the last with all three and no assignment.
    snapshot.files = {
        classify(finalImage, {projects.front()}, std::nullopt),
        classify(keyVisual, projects, keyVisualPlacement),
        classify(looseImage, projects, std::nullopt),
    };
    return snapshot;
}

std::vector<FileRecord> sampleRecords() {
    std::vector<FileRecord> records;
    // The loop binds to a member of the returned snapshot, which keeps the whole temporary alive
    // until the loop ends.
    for (const Classification& file : sample().files) {
        records.push_back(file.file);
    }
    // The inodes go on from the sample's 1 to 3; a file added here needs a number not yet taken.
    records.push_back(desktopFile(QStringLiteral("Brief_Tra_Sen.pdf"), 4, 2'350'000));
    records.push_back(desktopFile(QStringLiteral("Teaser_15s.MOV"), 5, 148'000'000));
    // This size is above 2'147'483'647, the largest signed 32-bit value, so it needs the 64-bit
    // parameter.
    records.push_back(desktopFile(QStringLiteral("Assets_goc.zip"), 6, 3'210'000'000));
    records.push_back(desktopFile(QStringLiteral("Voice-over.m4a"), 7, 640));
    records.push_back(desktopFile(
        QStringLiteral("Biên bản họp khách hàng tuần 24 — góp ý lần cuối cho bộ nhận diện.docx"), 8, 48'200));
    return records;
}

// Each call builds a sample of its own, so a change made in one model does not show in another.
std::unique_ptr<KivoViewModel> model() {
    return std::make_unique<KivoViewModel>(sample());
}

} // namespace kivo::PreviewFixtures
