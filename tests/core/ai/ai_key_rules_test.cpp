/*
 * Checks which texts are accepted as an API key and what the user is told when a key cannot be
 * accepted, stored or removed. The store tested here keeps nothing, yet it applies the key rules
 * before it reports that saving is impossible. Failures arrive as thrown messages, so the tests
 * compare their text.
 */
#include "core/ai/ai_key_rules.h"
#include "core/ai/ai_key_store.h"
#include "core/ai/ai_key_texts.h"

#include "support/thrown_text.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::thrownText;

namespace {

const QString refusal = QStringLiteral("Nhập khóa API Gemini hợp lệ trong Cài đặt.");

} // namespace

TEST(AIKeyRules, LengthInBytesAndLettersMarksDigitsUnderscoreHyphen) {
    // One byte short of the minimum, so a single added character decides whether a row passes the
    // length rule.
    const QString ascii19 = QString(19, u'a');
    // Length is counted in UTF-8 bytes, from 20 to 256 inclusive: 85 three-byte letters make 255,
    // so one more byte fits and two do not. Kinds of character are judged by whole code points,
    // since the letter beyond the basic plane takes two QChars and still passes.
    const std::tuple<const char*, QString, bool> cases[] = {
        {"19 bytes", ascii19, false},
        {"20 bytes", ascii19 + u'b', true},
        {"256 bytes", QString(256, u'k'), true},
        {"257 bytes", QString(257, u'k'), false},
        // Ten two-byte letters are 20 bytes although only 10 characters.
        {"ten accented letters", QString(10, u'\u00e9'), true},
        {"nine accented letters and one more byte", QString(9, u'\u00e9') + u'a', false},
        {"85 three-byte letters and one byte", QString(85, u'\u1ea1') + u'a', true},
        {"85 three-byte letters and two bytes", QString(85, u'\u1ea1') + QStringLiteral("ab"), false},
        {"a full stop", ascii19 + u'.', false},
        {"a space inside", QStringLiteral("AIzaSyA0123 456789abcdef"), false},
        {"a trailing newline", ascii19 + QStringLiteral("b\n"), false},
        {"underscore and hyphen", QStringLiteral("AIza_Sy-0123456789abcdef"), true},
        {"Vietnamese letters", QStringLiteral("KhóaĐượcLưuỞĐâyNhéBạn"), true},
        {"a letter outside the basic plane", ascii19 + QString::fromUcs4(U"\U0001D400"), true},
        {"an emoji", ascii19 + QString::fromUcs4(U"\U0001F600"), false},
        {"a combining mark", ascii19 + QStringLiteral("e\u0301"), true},
        {"a colon (header injection)", ascii19 + QStringLiteral(":x"), false},
    };
    for (const auto& [name, key, usable] : cases) {
        // An empty text means that nothing was thrown, so one comparison covers both accepted and
        // refused keys.
        EXPECT_EQ(thrownText([&] { AIKeyRules::validate(key); }), usable ? QString() : refusal) << name;
    }
}

TEST(NoAIKeyStore, FindsNothingAndRefusesToKeepOrDrop) {
    NoAIKeyStore store;
    EXPECT_EQ(store.read(), std::nullopt);
    EXPECT_EQ(thrownText([&] { store.save(QStringLiteral("AIza_Sy-0123456789abcdef")); }), AIKeyTexts::couldNotSave());
    // A malformed key gets the message about the key itself, not the one about saving.
    EXPECT_EQ(thrownText([&] { store.save(QStringLiteral("short")); }), refusal);
    EXPECT_EQ(thrownText([&] { store.forget(); }), AIKeyTexts::couldNotRemove());
}

// What the keyring answers reaches the user naming the keyring by its stand-in word.
TEST(AIKeyTexts, NameTheKeyringByItsStandInWord) {
    for (const QString& text : {AIKeyTexts::unavailable(), AIKeyTexts::couldNotUpdate(), AIKeyTexts::couldNotSave(),
                                AIKeyTexts::couldNotRemove(), AIKeyTexts::forgetLeftStoredKey()}) {
        EXPECT_TRUE(text.contains(QStringLiteral("kho khóa"))) << text.toStdString();
    }
}
