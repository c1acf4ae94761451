#pragma once

#include "app/view_model/kivo_view_model.h"
#include "core/engine/snapshot.h"

#include <memory>

namespace kivo::PreviewFixtures {

// The sample the design-time previews show: three projects under "/preview/Projects" (in mint with
// a symbol, in a colour of its own with a picture on its folder, and one shown as its picture alone), a watched
// "/preview/Desktop" and a project home, and three files on that desktop classified at `now`. Nothing of it exists on
// disk. Every call makes new projects with new ids.
Snapshot sample(Instant now = Instant::now());

// A measurement of the app storage: incomplete, with one problem and two stages, the first holding
// a ZIP, the second none.
AppTempCleanupPlan storageSample();

// Files of every kind a file tile tells apart, on the sample's desktop: the three waiting files of
// the sample, then a PDF, a film, an archive, a sound and a document with a long name.
std::vector<FileRecord> sampleRecords();

// A view model over a fresh sample, without an engine, with storageSample() as its last measurement:
// each preview gets its own.
std::unique_ptr<KivoViewModel> model();

// The sorting page's scenes over the sample: "empty" (no waiting file at all), "suggested" (only the
// files a project is suggested for), "notices" (the result
// of a quick move with its undo, an error of the flow, a trashed file to put back and two problems
// of the engine), "tray" (two of the files staged for the first project, the second blocked by a
// file of its name) and "undoTray" (the undo of those two moves); any other name is the plain sample.
std::unique_ptr<KivoViewModel> sortingScene(const QString& scene);

// The projects page's sample: the sample's three projects and four more, one of them archived and
// one dormant, two whose names differ only in their number; for the scene "empty", no project.
std::unique_ptr<KivoViewModel> projectsScene(const QString& scene);
// The online-AI settings over the sample at `now`: a key for this session, two granted folders of
// which the desktop may send images, 3 of 10 requests used today, a pause until the next day and the
// notice of the quota that caused it.
std::unique_ptr<KivoViewModel> aiSettingsScene(Instant now = Instant::now());
// The studio page's scene: the sample with the first project chosen, its inventory in the project
// folder, in "Export", in "Export/Print" and in "Post3", three engine messages, and two groups of
// duplicates found in that inventory.
std::unique_ptr<KivoViewModel> studioScene();
// The studio's online-AI tool over the sample at `now`, on the studio's `ai` section: ready with a
// key, automatic sending on, 4 of 10 requests used, two project files beside the waiting ones, and a
// record of each kind (a dismissed one, one failed before any answer with its note, one still
// started, a suggestion without a project and one for the first project of a waiting file, newest
// last). With `withDraft`, a request for that file waits for confirmation with a JPEG picture.
std::unique_ptr<KivoViewModel> aiWorkbenchScene(bool withDraft, Instant now = Instant::now());

// The studio scene's preview panel in one of its states: "ready" and "issue" (an inline rename of
// the project's Export/LUMEN-Logo-Post2.png to LUMEN-Social-Post3.png, checked clean or with an
// issue), "undo" (the last trash can be undone).
void showStudioScene(KivoViewModel& model, const QString& scene);
// A journal for the history page, oldest first, in three batches: moves of the sample's files with
// one skipped and one failed; two renames; and moves that were undone, with their undo.
std::vector<JournalEntry> historySample(Instant now = Instant::now());

// The history page's scenes over the sample: "empty" (nothing journaled yet); any other name has
// historySample().
std::unique_ptr<KivoViewModel> historyScene(const QString& scene);

// The plan sheet's scenes over the sample: a plan under review of two operations, a move blocked by
// a name conflict and a clean rename; in the scene "dryRun" with dry-run mode on; in the
// scene "clean" the rename alone.
std::unique_ptr<KivoViewModel> planScene(const QString& scene);

} // namespace kivo::PreviewFixtures
