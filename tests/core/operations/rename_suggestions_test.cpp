/*
 * Checks with a table which file names count as questionable: generic ones and those marked final
 * twice do, while one final after a title, or a digit inside a word, does not.
 */
#include "core/operations/rename_suggestions.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(RenameSuggestions, UnclearOrDoublyFinalNamesAreQuestionable) {
    const std::pair<const char*, bool> cases[] = {
        {"final.psd", true},
        {"Screenshot 2024.png", true},
        {"Untitled copy 2.png", true},
        {"Poster final final.psd", true},
        {"Poster final_final2.psd", true},
        {"Poster final.psd", false},
        {"Poster.psd", false},
        {"Lab3 Report.pdf", false},
    };
    for (const auto& [name, questionable] : cases) {
        EXPECT_EQ(RenameSuggestions::questionable(QString::fromUtf8(name)), questionable) << name;
    }
}
