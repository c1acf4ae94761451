/*
 * Checks how file-name decisions become evidence for and against projects, and how that evidence
 * is taken back. Each test starts from an empty LearningData and records decisions into it, which
 * adds a feedback entry and updates per-token associations. Reversal starts from a feedback
 * entry's id, so a decision must be recorded before it can be undone. The tests then read both
 * lists to see that they still agree.
 */
#include "core/classification/learning.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;

namespace {

const Uuid acme = *parseUuid(u"11111111-1111-1111-1111-111111111111"_qs);
const Uuid other = *parseUuid(u"22222222-2222-2222-2222-222222222222"_qs);
const Instant learnedAt{700000000};

// Returns a pointer into the associations, or null when the token has none for that project. Look
// it up again after each record or reverse, since both can change the list.
const Association* find(const LearningData& learning, const char* token, const Uuid& project) {
    for (const Association& a : learning.associations) {
        if (a.token == QString::fromUtf8(token) && a.projectID == project) return &a;
    }
    return nullptr;
}

} // namespace

TEST(Association, StrengthWeighsRejectionsHalfAgainAndClamps) {
    struct Case {
        std::int64_t confirmations;
        std::int64_t rejections;
        std::int64_t strength;
    };
    // Extreme counts must clamp rather than overflow when they are multiplied.
    constexpr auto huge = std::numeric_limits<std::int64_t>::max();
    // A confirmation adds 16 and a rejection takes 24, so 3 and 2 give 48 - 48 = 0. Six
    // confirmations make 96, held at 95; four rejections make -96, held at -80.
    const Case cases[] = {{1, 0, 16}, {2, 0, 32},    {6, 0, 95},     {0, 1, -24},      {0, 4, -80},
                          {3, 2, 0},  {huge, 0, 95}, {0, huge, -80}, {huge, huge, -80}};
    for (const Case& c : cases) {
        EXPECT_EQ((Association{u"t"_qs, acme, c.confirmations, c.rejections}.strength()), c.strength)
            << c.confirmations << "/" << c.rejections;
    }
}

TEST(Learning, RecordsMeaningfulTokensOfTheStem) {
    LearningData learning;
    Learning::record(learning, u"QN post 15.PNG"_qs, acme, std::nullopt, learnedAt);
    ASSERT_EQ(learning.feedback.size(), 1u);
    const Feedback& feedback = learning.feedback[0];
    EXPECT_EQ(feedback.filename, u"QN post 15.PNG"_qs);
    // The extension and the bare number 15 are dropped, and the rest is lower-cased and sorted.
    EXPECT_EQ(feedback.tokens, (QStringList{u"post"_qs, u"qn"_qs}));
    EXPECT_EQ(feedback.timestamp, learnedAt);
    EXPECT_FALSE(feedback.rejected);
    ASSERT_EQ(learning.associations.size(), 2u);
    EXPECT_EQ(learning.associations[0].token, u"post"_qs);
    EXPECT_EQ(learning.associations[0].strength(), 16);
}

TEST(Learning, RepeatedConfirmationsAddUpAndReverseExactly) {
    LearningData learning;
    Learning::record(learning, u"Đồ án chương 3.docx"_qs, acme, std::nullopt, learnedAt);
    Learning::record(learning, u"Đồ án chương 3.docx"_qs, acme, std::nullopt, learnedAt);
    ASSERT_NE(find(learning, "chuong", acme), nullptr);
    EXPECT_EQ(find(learning, "chuong", acme)->confirmations, 2);
    EXPECT_EQ(find(learning, "chuong", acme)->strength(), 32);
    EXPECT_NE(find(learning, "do", acme), nullptr) << "đ folds to d";

    // Undoing one of two equal decisions lowers the count from 2 to 1 and keeps the association.
    Learning::reverse(learning, learning.feedback[1].id);
    EXPECT_EQ(find(learning, "chuong", acme)->confirmations, 1);
    EXPECT_EQ(learning.feedback.size(), 1u);

    Learning::reverse(learning, learning.feedback[0].id);
    // An association whose counts are back at zero is removed, not kept empty.
    EXPECT_TRUE(learning.associations.empty());
    EXPECT_TRUE(learning.feedback.empty());
}

TEST(Learning, ARejectionCountsAgainstTheRejectedProject) {
    LearningData learning;
    Learning::record(learning, u"poster.png"_qs, acme, other, learnedAt);
    EXPECT_EQ(learning.feedback[0].rejected, other);
    ASSERT_EQ(learning.associations.size(), 2u);
    EXPECT_EQ(find(learning, "poster", acme)->strength(), 16);
    EXPECT_EQ(find(learning, "poster", other)->rejections, 1);
    EXPECT_EQ(find(learning, "poster", other)->strength(), -24);

    // A project both chosen and rejected counts as chosen only; otherwise one decision would give
    // 16 - 24 = -8.
    LearningData same;
    Learning::record(same, u"poster.png"_qs, acme, acme, learnedAt);
    EXPECT_FALSE(same.feedback[0].rejected);
    ASSERT_EQ(same.associations.size(), 1u);
    EXPECT_EQ(same.associations[0].confirmations, 1);
    EXPECT_EQ(same.associations[0].rejections, 0);
}

TEST(Learning, UnlearningVanishedEvidenceCreatesNothing) {
    LearningData learning;
    Learning::record(learning, u"poster.png"_qs, acme, other, learnedAt);
    learning.associations.clear(); // as after the user reset only the evidence
    // With no association left to lower, reversing must not create one with negative counts, yet
    // the feedback entry still goes.
    Learning::reverse(learning, learning.feedback[0].id);
    EXPECT_TRUE(learning.associations.empty());
    EXPECT_TRUE(learning.feedback.empty());
}

TEST(Learning, NamesWithoutMeaningfulTokensRecordOnlyTheDecision) {
    LearningData learning;
    Learning::record(learning, u"final_v2 2024.png"_qs, acme, std::nullopt, learnedAt);
    EXPECT_EQ(learning.feedback.size(), 1u);
    EXPECT_TRUE(learning.feedback[0].tokens.isEmpty());
    EXPECT_TRUE(learning.associations.empty());

    // An id that matches no feedback leaves the data as it was.
    Learning::reverse(learning, newUuid());
    EXPECT_EQ(learning.feedback.size(), 1u);
}
