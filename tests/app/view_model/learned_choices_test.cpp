/*
 * Checks how LearnedChoices turns learned data into what is shown: one text line for each
 * association, with its counts and strength, and a short list of the latest decisions. Its
 * functions are called on values built here, so no engine or view model takes part.
 */
#include "app/view_model/learned_choices.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;

namespace {

// The list runs from oldest to newest: decision N is named file-N.png and is stamped N seconds
// after a fixed time, so the name alone tells the age.
std::vector<Feedback> decisions(int count) {
    std::vector<Feedback> all;
    for (int number = 1; number <= count; ++number) {
        Feedback decision;
        decision.id = newUuid();
        decision.timestamp = Instant::fromUnixSeconds(1'700'000'000 + number);
        decision.filename = QStringLiteral("file-%1.png").arg(number);
        decision.confirmed = newUuid();
        all.push_back(decision);
    }
    return all;
}

QStringList names(const std::vector<Feedback>& feedback) {
    QStringList all;
    for (const Feedback& decision : feedback) {
        all.append(decision.filename);
    }
    return all;
}

// Counts up or down with both ends included, so numbered(25, 16) gives ten names from file-25 down
// to file-16.
QStringList numbered(int from, int to) {
    QStringList all;
    for (int number = from; from <= to ? number <= to : number >= to; number += from <= to ? 1 : -1) {
        all.append(QStringLiteral("file-%1.png").arg(number));
    }
    return all;
}

} // namespace

// A vanished project changes only the name part; the counts and the strength stay, so the user can
// still judge the association.
TEST(LearnedChoices, AnAssociationLineNamesTheProjectOrSaysItIsGone) {
    const Association association{QStringLiteral("lumen"), newUuid(), 3, 1};
    const struct {
        const char* name;
        std::optional<QString> project;
        QString line;
    } cases[] = {
        {"project found", QStringLiteral("Lumen Rebrand"),
         QStringLiteral("lumen → Lumen Rebrand · +3 / \u22121 · độ mạnh 24")},
        {"project gone", std::nullopt, QStringLiteral("lumen → Dự án không còn tồn tại · +3 / \u22121 · độ mạnh 24")},
    };
    for (const auto& c : cases) {
        const QString line = LearnedChoices::associationLine(association, c.project);
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_TRUE(line.contains(QChar(0x2212))) << c.name << ": the minus sign, not a hyphen";
        EXPECT_FALSE(line.contains(u'-')) << c.name;
    }
}

// Counts at the 64-bit maximum would overflow if they were multiplied or added before being
// limited. The strength stops at 95 above and at -80 below, and when both counts are huge the
// result is the lower bound.
TEST(LearnedChoices, TheStrengthShownStaysWithinItsBoundsForHugeCounts) {
    constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t confirmations;
        std::int64_t rejections;
        QString strength;
    } cases[] = {{huge, 0, "độ mạnh 95"}, {0, huge, "độ mạnh -80"}, {huge, huge, "độ mạnh -80"}, {0, 0, "độ mạnh 0"}};
    for (const auto& c : cases) {
        const QString line = LearnedChoices::associationLine(
            {QStringLiteral("t"), newUuid(), c.confirmations, c.rejections}, QStringLiteral("P"));
        EXPECT_TRUE(line.endsWith(c.strength)) << line.toStdString();
    }
}

TEST(LearnedChoices, TheRecentDecisionsAreTheLastTenNewestFirst) {
    const struct {
        int recorded;
        // With 25 recorded, 25 down to 16 are shown; with ten or fewer, all of them are, and an
        // empty history gives an empty list.
        QStringList shown;
    } cases[] = {{25, numbered(25, 16)}, {10, numbered(10, 1)}, {7, numbered(7, 1)}, {0, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(names(LearnedChoices::recentDecisions(decisions(c.recorded))), c.shown) << c.recorded << " recorded";
    }
}
