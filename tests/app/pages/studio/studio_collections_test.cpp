/*
 * Checks how the page's collections tool edits the studio document, judged by the saves it sends.
 * The tests start from a document with one collection holding one link, /p/Lumen/c.pdf, act
 * through page->collections(), and compare the saved document with a copy edited by hand. The
 * fixture answers a save with the document it carried, so later steps in a test build on the
 * earlier ones.
 */
#include "studio_document_fixture.h"

using namespace kivo;
using namespace kivo::testing;

using StudioCollectionsTest = StudioDocumentTest;

TEST_F(StudioCollectionsTest, CreatingACollectionChoosesItAndEmptiesTheField) {
    page->collections()->setCollectionName("  Refs \n");
    EXPECT_TRUE(page->collections()->collectionNameReady());
    expectOneSave([&] { page->collections()->createCollection(); },
                  [&](StudioState& wanted) {
                      // The id is made during the action, so it can only be read back afterwards,
                      // from the collection the tool has just chosen. The padded name must arrive
                      // trimmed, as "Refs".
                      wanted.collections.push_back({*parseUuid(page->collections()->collectionIDText()), "Refs", {}});
                  });
    EXPECT_EQ(page->collections()->collectionName(), QString());
    EXPECT_TRUE(page->collections()->hasCollection());
    EXPECT_EQ(rowsOf(*page->collections()->collections()).size(), 2);

    page->collections()->setCollectionName(" \n ");
    EXPECT_FALSE(page->collections()->collectionNameReady());
    expectNoCall([&] { page->collections()->createCollection(); });
}

TEST_F(StudioCollectionsTest, LinksAreAddedFromTheSelectionAndRemovedByPath) {
    page->collections()->setCollectionIDText(uuidText(collection.id));
    // c.pdf is ticked first but is already linked, so just a.png, the inventory's first file, is
    // appended.
    page->files()->setSelectedList({"/p/Lumen/c.pdf", "/p/Lumen/a.png"});
    // The link already there keeps its place and record; the new one follows in page order.
    expectOneSave([&] { page->collections()->addLinks(); },
                  [&](StudioState& wanted) { wanted.collections[0].files.push_back(snapshot.inventory.at(0)); });
    page->files()->setSelectedList({"/p/Lumen/a.png"});
    // a.png is linked by now: the save still goes out, with no second link for the same path.
    expectOneSave([&] { page->collections()->addLinks(); }, [](StudioState&) {});
    // The ticks stay.
    EXPECT_EQ(page->files()->selectedCount(), 1);
    expectOneSave([&] { page->collections()->removeLink("/p/Lumen/c.pdf"); },
                  [&](StudioState& wanted) {
                      std::erase_if(wanted.collections[0].files,
                                    [](const FileRecord& f) { return f.id() == "/p/Lumen/c.pdf"; });
                  });
    EXPECT_EQ(rowsOf(*page->collections()->links()).size(), 1);
}

TEST_F(StudioCollectionsTest, RemovingTheCollectionSavesAndChoosesNone) {
    page->collections()->setCollectionIDText(uuidText(collection.id));
    expectOneSave([&] { page->collections()->removeCollection(); },
                  [](StudioState& wanted) { wanted.collections.clear(); });
    EXPECT_EQ(page->collections()->collectionIDText(), QString());
    EXPECT_FALSE(page->collections()->hasCollection());
    // A collection gone meanwhile: adding and removing links save nothing.
    page->collections()->setCollectionIDText(uuidText(collection.id));
    page->files()->setSelectedList({"/p/Lumen/a.png"});
    expectNoCall([&] { page->collections()->addLinks(); });
    expectNoCall([&] { page->collections()->removeLink("/p/Lumen/c.pdf"); });
    // Removing it again still saves, the document unchanged.
    expectOneSave([&] { page->collections()->removeCollection(); }, [](StudioState&) {});
}

TEST_F(StudioCollectionsTest, OpeningALinkPreviewsAndFocusesIt) {
    page->collections()->setCollectionIDText(uuidText(collection.id));
    page->collections()->openLink("/p/Lumen/c.pdf");
    EXPECT_EQ(page->inspector()->previewIDText(), "/p/Lumen/c.pdf");
    ASSERT_TRUE(page->previewFile());
    // The collection has a single link, so row 0 is c.pdf.
    EXPECT_TRUE(rowsOf(*page->collections()->links()).at(0).toMap().value("focused").toBool());
}
