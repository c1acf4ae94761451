/*
 * Checks how planned operations that aim at the same path are given separate destinations.
 * numbered() builds one name from a file name and a number, and distinct() applies such names
 * across a whole list while keeping its order. Operations are built in memory, and paths are
 * compared as text or through PathSafety keys.
 */
#include "core/base/path_safety.h"
#include "core/operations/plan_destinations.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The source reuses the last part of the destination under /Inbox, and each call draws fresh ids,
// so two operations with one destination still differ.
PlannedOperation operation(const QString& destination, OperationType type = OperationType::move) {
    const FilePath to = FilePath::absolute(destination);
    return PlannedOperation{newUuid(), newUuid(),   FilePath::absolute("/Inbox/" + to.name()), to, std::nullopt,
                            type,      std::nullopt};
}

QStringList destinations(const std::vector<PlannedOperation>& operations) {
    QStringList paths;
    for (const PlannedOperation& planned : operations) {
        paths.append(planned.destination.path());
    }
    return paths;
}

} // namespace

// A numbered name keeps the way its words are joined: no name Kivo makes without spaces gets one.
TEST(PlanDestinations, NumbersANameTheWayItJoinsItsWords) {
    // A space joins the number unless the name has no spaces and already uses hyphens or
    // underscores; then "_" does. "Tết - bìa_1" contains both, and the spaces win. The number goes
    // before the last extension only, and the leading dot of .bashrc does not start one.
    const struct {
        const char* name;
        int number;
        const char* expected;
    } cases[] = {
        {"Poster.psd", 2, "Poster 2.psd"},
        {"README", 3, "README 3"},
        {".bashrc", 2, ".bashrc 2"},
        {"a.tar.gz", 2, "a.tar 2.gz"},
        {"summer sale.png", 2, "summer sale 2.png"},
        {"Tết - bìa_1.png", 4, "Tết - bìa_1 4.png"},
        {"AcmeRebrand-AcmeStore-FrontCopy.jpg", 2, "AcmeRebrand-AcmeStore-FrontCopy_2.jpg"},
        {"Job-Post-Post15.png", 3, "Job-Post-Post15_3.png"},
        {"acme_store_front", 2, "acme_store_front_2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlanDestinations::numbered(QString::fromUtf8(c.name), c.number), QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST(PlanDestinations, TheFirstKeepsItsDestinationAndTheLaterOnesAreNumbered) {
    struct Case {
        const char* what;
        std::vector<PlannedOperation> operations;
        QStringList expected;
    };
    // The result depends on the whole list, not just on earlier entries. In the case with "a
    // 2.jpg" last, the second a.jpg skips 2 because a later operation already claims it, and
    // becomes "a 3.jpg". Names that differ in case or Unicode composition count as equal, yet the
    // numbered one keeps its own spelling. Undo operations are never renumbered, even when two
    // share a path, but a move to that path has to give way.
    const Case cases[] = {
        {"apart already",
         {operation("/Work/Export/a.jpg"), operation("/Work/Export/b.jpg"), operation("/Work/Post1/a.jpg")},
         {"/Work/Export/a.jpg", "/Work/Export/b.jpg", "/Work/Post1/a.jpg"}},
        {"an original and two copies named alike",
         {operation("/Work/Export/a.jpg"), operation("/Work/Export/a.jpg"), operation("/Work/Export/a.jpg")},
         {"/Work/Export/a.jpg", "/Work/Export/a 2.jpg", "/Work/Export/a 3.jpg"}},
        {"letter case and composition meet as on the disk",
         {operation("/Work/Export/Ảnh.JPG"), operation(QString::fromUtf8("/Work/Export/a\u0309nh.jpg"))},
         {QString::fromUtf8("/Work/Export/Ảnh.JPG"), QString::fromUtf8("/Work/Export/a\u0309nh 2.jpg")}},
        {"a number a later operation holds is passed over, and the holder keeps it",
         {operation("/Work/Export/a.jpg"), operation("/Work/Export/a.jpg"), operation("/Work/Export/a 2.jpg")},
         {"/Work/Export/a.jpg", "/Work/Export/a 3.jpg", "/Work/Export/a 2.jpg"}},
        {"without extension",
         {operation("/Work/README"), operation("/Work/README", OperationType::rename)},
         {"/Work/README", "/Work/README 2"}},
        {"an undo goes back exactly where its file was, and holds that place",
         {operation("/Inbox/a.jpg", OperationType::undo), operation("/Inbox/a.jpg", OperationType::undo),
          operation("/Inbox/a.jpg")},
         {"/Inbox/a.jpg", "/Inbox/a.jpg", "/Inbox/a 2.jpg"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(destinations(PlanDestinations::distinct(c.operations)), c.expected) << c.what;
    }
}

TEST(PlanDestinations, OnlyTheDestinationChanges) {
    const std::vector<PlannedOperation> operations{operation("/Work/a.jpg"), operation("/Work/a.jpg")};
    const std::vector<PlannedOperation> apart = PlanDestinations::distinct(operations);
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0], operations[0]);
    // Starts from the second input and replaces the destination, so the comparison covers the ids,
    // source and type as well.
    PlannedOperation expected = operations[1];
    expected.destination = FilePath::absolute("/Work/a 2.jpg");
    EXPECT_EQ(apart[1], expected);
}

TEST(PlanDestinations, ManyFilesOfOneNameAreNumberedInOrder) {
    // The vector holds 3000 copies of one operation. The first keeps image.png and the rest take 2
    // to 3000, so the last number equals the size of the list.
    std::vector<PlannedOperation> operations(3000, operation("/Work/image.png"));
    const std::vector<PlannedOperation> apart = PlanDestinations::distinct(operations);
    // A set drops repeated keys, so a size of 3000 proves that no two destinations meet, even when
    // compared without regard to case.
    QSet<QString> keys;
    for (const PlannedOperation& planned : apart) {
        keys.insert(PathSafety::key(planned.destination));
    }
    EXPECT_EQ(keys.size(), 3000);
    EXPECT_EQ(apart.back().destination.path(), "/Work/image 3000.png");
}
