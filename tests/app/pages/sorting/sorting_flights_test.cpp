/*
 * Follows the flight of a chosen card from the deck to its project's tile. Choosing a project
 * measures the page and leaves a flight pending; the answers to the plan and its checks then start
 * or drop it, and landing with the flight's id ends it. The tests play the engine through
 * answerMove and the page's layout through measureWith, which must be connected before a project
 * is chosen.
 */
#include "sorting_page_fixture.h"

#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

TEST_F(SortingPageTest, FliesOnlyWithATileFrameDeckBoundsAndMotion) {
    struct Case {
        const char* name;
        bool tile;
        bool deck;
        bool reduceMotion;
        bool flies;
    };
    const Case cases[] = {
        {"all there", true, true, false, true},
        {"tile hidden by the search", false, true, false, false},
        {"no deck bounds", true, false, false, false},
        {"reduced motion", true, true, true, false},
    };
    for (const Case& test : cases) {
        // Each case needs a fresh page and view model, since the case before it staged a.png. The
        // new page also has no measuring handler left from the last one.
        SetUp();
        measureWith(test.tile, test.deck);
        page->setReduceMotion(test.reduceMotion);
        page->card()->choose(uuidText(lumen.id));
        EXPECT_EQ(page->flights()->hasPendingFlight(), test.flies) << test.name;
        answerMove("/in/a.png", true);
        EXPECT_EQ(page->flights()->flight().has_value(), test.flies) << test.name;
        EXPECT_EQ(page->flights()->flying(), test.flies) << test.name;
        if (test.flies) {
            // As the flight layer reads it.
            const SortingFlight shown = page->flights()->flightValue();
            EXPECT_EQ(shown.idText(), uuidText(page->flights()->flight()->id));
            EXPECT_EQ(shown.projectText(), uuidText(lumen.id));
            EXPECT_EQ(page->flights()->landedProjectText(), uuidText(lumen.id));
            // The flight runs between centres: the deck of 200 × 300 gives (100, 150), and the
            // tile at (400, 100) of 80 × 60 gives (440, 130).
            EXPECT_EQ(page->flights()->flight()->start, QPointF(100, 150));
            EXPECT_EQ(page->flights()->flight()->end, QPointF(440, 130));
            EXPECT_EQ(page->flights()->landedProject(), lumen.id);
        }
        // Staged either way: the card left the deck.
        EXPECT_EQ(page->card()->topPath(), "/in/b.png") << test.name;
    }
}

TEST_F(SortingPageTest, AWaitingFlightWaitsWhileBusyAndIsDroppedWhenIdle) {
    measureWith(true, true);
    page->card()->choose(uuidText(lumen.id));
    page->flights()->selectionFlightIfReady(); // nothing planned yet, the view model still works
    EXPECT_TRUE(page->flights()->hasPendingFlight());
    // The check fails and the work is over, so no later answer could start the flight.
    answerMove("/in/a.png", false);
    EXPECT_FALSE(page->flights()->hasPendingFlight());
    EXPECT_FALSE(page->flights()->flight());
}

TEST_F(SortingPageTest, OnlyTheCurrentFlightLands) {
    measureWith(true, true);
    page->card()->choose(uuidText(lumen.id));
    answerMove("/in/a.png", true);
    const QString first = uuidText(page->flights()->flight()->id);
    page->card()->choose(uuidText(lumen.id));
    answerMove("/in/b.png", true);
    ASSERT_TRUE(page->flights()->flight());
    const QString second = uuidText(page->flights()->flight()->id);
    ASSERT_NE(first, second);

    // The first flight was replaced before it landed. Its late landing must not end the second one
    // or clear the tile that is lit for it.
    page->flights()->landing(first);
    EXPECT_EQ(uuidText(page->flights()->flight()->id), second);
    EXPECT_TRUE(page->flights()->landedProject());
    page->flights()->landing(second);
    EXPECT_FALSE(page->flights()->flight());
    EXPECT_FALSE(page->flights()->landedProject());
    EXPECT_EQ(page->flights()->flightValue().idText(), QString());
    EXPECT_EQ(page->flights()->landedProjectText(), QString());
}
