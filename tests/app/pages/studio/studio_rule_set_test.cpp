/*
 * Drives the rule set part of the Studio page through its setters and checks what each action asks
 * the engine to save. The fixture's expectOneSave runs an action and compares the saved document
 * with one edited by the second lambda, so a stray change elsewhere would show; expectNoCall
 * demands that nothing is sent. Field values are set first and read only when saveRule runs.
 */
#include "studio_document_fixture.h"

using namespace kivo;
using namespace kivo::testing;

using StudioRuleSetTest = StudioDocumentTest;

TEST_F(StudioRuleSetTest, RulesAreSavedNormalisedAndRemoved) {
    // Spaces, the leading dot and the capitals all go on saving: " .PNG " is stored under the key
    // "png". Normalising happens on the way to the document, not in the field.
    page->ruleSet()->setRuleExtension(" .PNG ");
    page->ruleSet()->setRuleCategoryName("Reference");
    expectOneSave([&] { page->ruleSet()->saveRule(); },
                  [&](StudioState& wanted) { wanted.categoryRules[key()]["png"] = Category::reference; });
    // The field and the category stay for the next one.
    EXPECT_EQ(page->ruleSet()->ruleExtension(), " .PNG ");
    EXPECT_EQ(page->ruleSet()->ruleCategoryName(), "Reference");
    QStringList rows;
    for (const QVariant& row : rowsOf(*page->ruleSet()->rules())) rows.append(row.toMap().value("text").toString());
    // The .psd row was there before this test added .png. Rows carry the dot that the stored key
    // lacks.
    EXPECT_EQ(rows, (QStringList{QString::fromUtf8(".png → Tham khảo"), QString::fromUtf8(".psd → Tài nguyên")}));

    expectOneSave([&] { page->ruleSet()->removeRule("psd"); },
                  [&](StudioState& wanted) { wanted.categoryRules[key()].erase("psd"); });
    // A project without rules: the document is saved as it is, no map made.
    page->selectProject(orbit.id);
    // Selecting a project makes calls of its own, so they are answered before the removal is
    // measured.
    answerAll();
    // The lambda changes nothing: removing a missing rule must not leave an empty map behind for
    // this project.
    expectOneSave([&] { page->ruleSet()->removeRule("png"); }, [](StudioState&) {});
}

TEST_F(StudioRuleSetTest, AnInvalidExtensionRaisesTheErrorAndSavesNothing) {
    // A dot inside the extension is refused, unlike the leading one that is stripped. The rejected
    // text stays in the field so the user can correct it.
    page->ruleSet()->setRuleExtension("p.sd");
    expectNoCall([&] { page->ruleSet()->saveRule(); });
    EXPECT_EQ(viewModel->error(), QString::fromUtf8("Đuôi tệp chỉ gồm chữ và số."));
    EXPECT_EQ(page->ruleSet()->ruleExtension(), "p.sd");
}

TEST_F(StudioRuleSetTest, EveryStepperStepIsOneSave) {
    // Each limit is saved at once, and the later lambdas build on the values saved before them.
    expectOneSave([&] { page->ruleSet()->setImageLimit("minimumWidth", 100); },
                  [](StudioState& wanted) { wanted.imageRequirements.minimumWidth = 100; });
    expectOneSave([&] { page->ruleSet()->setImageLimit("minimumHeight", 200); },
                  [](StudioState& wanted) { wanted.imageRequirements.minimumHeight = 200; });
    expectOneSave([&] { page->ruleSet()->setImageLimit("maximumMegabytes", 49); },
                  [](StudioState& wanted) { wanted.imageRequirements.maximumMegabytes = 49; });
    EXPECT_EQ(page->ruleSet()->minimumWidth(), 100);
    EXPECT_EQ(page->ruleSet()->minimumHeight(), 200);
    EXPECT_EQ(page->ruleSet()->maximumMegabytes(), 49);
    // An unknown limit name is ignored without a save.
    expectNoCall([&] { page->ruleSet()->setImageLimit("colour", 1); });
}
