/*
 * Checks the rows that ViewRows makes from file records, projects, folder grants and validation
 * results. A row is a map whose keys must match the role list kept for its kind, so the tests
 * compare its size with that list as well as its values. Two tests go on to feed rows into a
 * KeyedListModel: equal rows must announce no change, and a row must keep its place when another
 * one changes. Paths and names contain Vietnamese letters to show that they come through
 * unaltered.
 */
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/view_rows.h"

#include <QAbstractItemModelTester>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace kivo;

TEST(ViewRows, AFileRecordRowCarriesTheRecordAndWhatItsTileShows) {
    // The extension is in capitals on purpose: the name and path keep "PDF" as written, while
    // fileExtension is given as "pdf".
    const FilePath url = FilePath::absolute(QStringLiteral("/in/Thực đơn.PDF"));
    const FileRecord file{url, url.parent(), FileIdentity{1, 2, 2'350'000, Instant{4}}, std::nullopt, std::nullopt};

    const QVariantMap row = ViewRows::fileRecord(file);
    EXPECT_EQ(ViewRows::fileRecordRoles,
              QByteArrayList({"id", "name", "fileExtension", "path", "fingerprint", "size", "record"}));
    // Equal sizes together with the loop below prove that the keys are exactly the roles, with
    // none missing and none extra.
    EXPECT_EQ(row.size(), ViewRows::fileRecordRoles.size());
    for (const QByteArray& role : ViewRows::fileRecordRoles) {
        EXPECT_TRUE(row.contains(QString::fromUtf8(role))) << role.constData();
    }
    EXPECT_EQ(row["id"], QStringLiteral("/in/Thực đơn.PDF"));
    EXPECT_EQ(row["name"], QStringLiteral("Thực đơn.PDF"));
    EXPECT_EQ(row["fileExtension"], QStringLiteral("pdf"));
    EXPECT_EQ(row["path"], QStringLiteral("/in/Thực đơn.PDF"));
    EXPECT_EQ(row["fingerprint"], file.fingerprint());
    EXPECT_EQ(row["size"], QVariant(qint64(2'350'000)));
    // The record itself travels in the row beside the display values, so whoever holds the row can
    // get the whole record back.
    EXPECT_EQ(row["record"].value<FileRecord>(), file);
}

TEST(ViewRows, AFileSizeBeyondTheSignedRangeIsShownAsItsLargestValue) {
    const FilePath url = FilePath::absolute(QStringLiteral("/in/huge.bin"));
    // The two sizes are the first value past the signed range, 2^63, and the largest unsigned one,
    // 2^64 - 1. A plain cast would show them as negative numbers; both must show as 2^63 - 1.
    for (const std::uint64_t size :
         {std::uint64_t(std::numeric_limits<qint64>::max()) + 1, std::numeric_limits<std::uint64_t>::max()}) {
        const FileRecord file{url, url.parent(), FileIdentity{1, 2, size, Instant{4}}, std::nullopt, std::nullopt};
        EXPECT_EQ(ViewRows::fileRecord(file)["size"], QVariant(std::numeric_limits<qint64>::max())) << size;
    }
}

TEST(ViewRows, AProjectRowCarriesItsStoredColourOrNothing) {
    Project project = Project::make(QStringLiteral("Cafe"), FilePath::absolute("/jobs/Cafe"));
    // A project without a colour gives an empty string.
    EXPECT_EQ(ViewRows::project(project)["folderColor"], QString());
    project.folderColor = QStringLiteral("#FF9500");
    EXPECT_EQ(ViewRows::project(project)["folderColor"], QStringLiteral("#FF9500"));
}

TEST(ViewRows, AFolderIsNamedByTheLastComponentOfItsPath) {
    // A slash at the end does not make the name empty. The root has no last component, so it is
    // named by its whole path.
    const std::pair<QString, QString> cases[] = {
        {"/x/Downloads", "Downloads"},
        {"/x/Downloads/", "Downloads"},
        {"/x/Tài liệu", "Tài liệu"},
        {"/", "/"},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(ViewRows::folderName(path), name) << path.toStdString();
    }
}

TEST(ViewRows, AGrantRowCarriesItsIdPathNameAndRole) {
    // The path ends in a slash to tell two values apart: displayPath keeps it as stored, while the
    // name is "Desktop".
    const FolderGrant grant{newUuid(), QByteArray("record"), QStringLiteral("/home/me/Desktop/"),
                            FolderGrant::Role::projectHome};
    const QVariantMap row = ViewRows::grant(grant);
    // This pins the names of the roles and their order; the size check after it shows that the row
    // brings no extra key.
    EXPECT_EQ(ViewRows::grantRoles, QByteArrayList({"id", "displayPath", "name", "role"}));
    EXPECT_EQ(row.size(), ViewRows::grantRoles.size());
    EXPECT_EQ(row["id"], uuidText(grant.id));
    EXPECT_EQ(row["displayPath"], QStringLiteral("/home/me/Desktop/"));
    EXPECT_EQ(row["name"], QStringLiteral("Desktop"));
    EXPECT_EQ(row["role"], QStringLiteral("projectHome"));
}

TEST(ViewRows, AProjectRowCarriesWhatItsFolderIllustrationDraws) {
    Project project = Project::make(QStringLiteral("Cafe"), FilePath::absolute("/jobs/Cafe"));
    // The flag is optional. Unset, it must still come out as a plain false, just as a missing
    // symbol or picture comes out empty.
    project.folderArtworkFull.reset();
    QVariantMap row = ViewRows::project(project);
    EXPECT_EQ(row.size(), ViewRows::projectRoles.size());
    EXPECT_EQ(row["folderSymbol"], QString());
    EXPECT_EQ(row["status"], QStringLiteral("active"));
    EXPECT_EQ(row["artwork"], QByteArray());
    EXPECT_EQ(row["artworkFull"], false);

    project.folderSymbol = QStringLiteral("star.fill");
    project.status = ProjectStatus::archived;
    // The length is given because the picture is raw bytes, not text. The first byte is not valid
    // UTF-8 by itself, so a detour through a string would damage it and fail the comparison below.
    project.folderArtwork = QByteArray("\x89PNG", 4);
    project.folderArtworkFull = true;
    row = ViewRows::project(project);
    EXPECT_EQ(row["folderSymbol"], QStringLiteral("star.fill"));
    EXPECT_EQ(row["status"], QStringLiteral("archived"));
    EXPECT_EQ(row["artwork"], QByteArray("\x89PNG", 4));
    EXPECT_EQ(row["artworkFull"], true);
}

TEST(ViewRows, AProjectWhoseLookIsUnchangedAnnouncesNoChange) {
    Project project = Project::make(QStringLiteral("Cafe"), FilePath::absolute("/jobs/Cafe"));
    project.folderArtwork = QByteArray(4096, 'x');
    KeyedListModel list(ViewRows::projectRoles);
    list.update({ViewRows::project(project)});
    int changes = 0;
    // The counter is connected after the first update, so it sees only what later updates
    // announce.
    QObject::connect(&list, &KeyedListModel::dataChanged, [&] { ++changes; });

    // A new snapshot brings the same picture in bytes of its own.
    Project again = project;
    again.folderArtwork = QByteArray(4096, 'x');
    // The time of last activity differs as well, yet the row must compare equal, because a change
    // there does not alter the project's look.
    again.lastActivity = Instant{99};
    list.update({ViewRows::project(again)});
    EXPECT_EQ(changes, 0);

    // One changed value must be noticed, and announced once for the row. This also shows that the
    // zero above did not come from a model that announces nothing.
    again.folderArtworkFull = true;
    list.update({ViewRows::project(again)});
    EXPECT_EQ(changes, 1);
}

namespace {

// The type keeps its default, which the check row below reports as "move". Each call makes new
// ids, so two checks never share a row id.
ValidationResult checked(const QString& source, const QString& destination, std::optional<QString> issue = {}) {
    PlannedOperation operation;
    operation.id = newUuid();
    operation.batchID = newUuid();
    operation.source = FilePath::absolute(source);
    operation.destination = FilePath::absolute(destination);
    return {operation, std::move(issue)};
}

} // namespace

// The destination's folder is said with its project, however deep the sub-job folder lies: a
// sub-folder of one project never reads as another's.
TEST(ViewRows, ACheckRowNamesBothEndsAndWhereTheDestinationLies) {
    const auto project = [](const char* name, const char* folder) {
        Project made;
        made.id = newUuid();
        made.name = QString::fromUtf8(name);
        made.destinationFolder = FilePath::absolute(QString::fromUtf8(folder));
        return made;
    };
    // The third project's folder lies inside the second's, so a file in /jobs/Tet/Bia is below
    // both of them.
    const std::vector<Project> projects{project("Hoa Sen", "/jobs/HoaSen"), project("Tết 2027", "/jobs/Tet"),
                                        project("Tết bìa", "/jobs/Tet/Bia")};
    struct Case {
        QString destination;
        QString folder;
    };
    // The deepest project wins: /jobs/Tet/Bia/Export/a.png reads "Tết bìa/Export", not "Tết
    // 2027/Bia/Export". Folders are compared by whole components, so /jobs/HoaSenCafe does not
    // belong to /jobs/HoaSen. Outside every project the last two folders are named, or one if
    // there is no more, and a file directly in the root gets an empty text.
    const Case cases[] = {
        {QStringLiteral("/jobs/HoaSen/Reference/HopDongHoaSen12/hd.docx"),
         QStringLiteral("Hoa Sen/Reference/HopDongHoaSen12")},
        {QStringLiteral("/jobs/HoaSen/Reference/hd.docx"), QStringLiteral("Hoa Sen/Reference")},
        {QStringLiteral("/jobs/HoaSen/hd.docx"), QStringLiteral("Hoa Sen")},
        {QStringLiteral("/jobs/Tet/Export/a.png"), QStringLiteral("Tết 2027/Export")},
        {QStringLiteral("/jobs/Tet/Bia/Export/a.png"), QStringLiteral("Tết bìa/Export")},
        {QStringLiteral("/jobs/HoaSenCafe/Export/a.png"), QStringLiteral("HoaSenCafe/Export")},
        {QStringLiteral("/home/an/Alpha/Reference/plan.png"), QStringLiteral("Alpha/Reference")},
        {QStringLiteral("/Alpha/plan.png"), QStringLiteral("Alpha")},
        {QStringLiteral("/plan.png"), QString()},
    };
    for (const Case& c : cases) {
        const ValidationResult result = checked(QStringLiteral("/in/plan.png"), c.destination);
        const QVariantMap row = ViewRows::check(result, projects, 0);
        EXPECT_EQ(row.size(), ViewRows::checkRoles.size());
        EXPECT_EQ(row["destinationFolder"], c.folder) << c.destination.toStdString();
        EXPECT_EQ(row["destinationPath"], c.destination);
    }

    const ValidationResult blocked = checked(QStringLiteral("/in/Ảnh.png"), QStringLiteral("/p/Alpha/Assets/Ảnh 2.png"),
                                             QStringLiteral("Name conflict."));
    // Without projects the destination folder falls back to plain folder names, and the values
    // checked here depend on the operation and its issue alone.
    const QVariantMap row = ViewRows::check(blocked, {}, 1);
    EXPECT_EQ(row["id"], uuidText(blocked.operation.id));
    EXPECT_EQ(row["type"], QStringLiteral("move"));
    EXPECT_EQ(row["sourceName"], QStringLiteral("Ảnh.png"));
    EXPECT_EQ(row["sourcePath"], QStringLiteral("/in/Ảnh.png"));
    EXPECT_EQ(row["destinationName"], QStringLiteral("Ảnh 2.png"));
    EXPECT_EQ(row["issue"], QStringLiteral("Name conflict."));
    EXPECT_EQ(row["dropAlikeLabel"], QString()) << "a reason of its own";
    // The last argument says how many files share the reason. With 1 there is nothing to drop
    // together and the label is empty; with 31 the label names that number.
    EXPECT_EQ(ViewRows::check(blocked, {}, 31)["dropAlikeLabel"], QStringLiteral("Bỏ cả 31 tệp cùng lý do"));
    // A check that passed has no issue, and the row says so with an empty string.
    EXPECT_EQ(ViewRows::check(checked(QStringLiteral("/a"), QStringLiteral("/b/c")), {}, 0)["issue"], QString());
}

TEST(ViewRows, CheckRowsKeepTheirPlaceAcrossARevalidation) {
    std::vector<ValidationResult> checks{checked(QStringLiteral("/in/a.png"), QStringLiteral("/p/A/a.png")),
                                         checked(QStringLiteral("/in/b.png"), QStringLiteral("/p/A/b.png"))};
    // Rows are rebuilt from the same checks on each call. The operation ids stay the same, and
    // with them the row ids by which the model can recognize a row.
    auto rows = [&] {
        QList<QVariantMap> result;
        for (const ValidationResult& check : checks) {
            result.append(ViewRows::check(check, {}, 0));
        }
        return result;
    };
    KeyedListModel model(ViewRows::checkRoles);
    // The tester watches the model's signals and aborts the run as soon as they contradict its
    // contents. It is attached before the first update so that the insertion is checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.update(rows());
    // A persistent index survives only if its row is neither removed nor reset. Clearing and
    // refilling the model would invalidate it, even if the same contents came back.
    const QPersistentModelIndex second = model.index(1);

    // Another row turns blocked: the second row stays where it was, as the same row.
    checks[0].issue = QStringLiteral("Name conflict.");
    model.update(rows());
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.row(), 1);
    // The changed row has to show its new issue as well; keeping every row in place by ignoring
    // the update would fail here.
    EXPECT_EQ(model.get(0).value(QStringLiteral("issue")), QStringLiteral("Name conflict."));
}
