/*
 * Round-trips passwords through the scrambler with every key and feeds it texts it could not have
 * made. Cases() supplies the passwords with the result expected back, and the tests also check the
 * length, the alphabet and the key letter at the end of each scrambled text. Comparisons on secret
 * texts use EXPECT_TRUE, because EXPECT_EQ would print both values on failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "core/crypto/PasswordScrambler.h"

// Passwords and scrambled texts are never printed, not even here: failures name the case.
namespace {

using namespace scrambler;

// The expected text is kept apart from the password because the round trip drops blanks and tabs
// at the end.
struct Case {
    const char* label;
    std::string password;
    std::string expected;  // after the round trip
};

std::vector<Case> Cases() {
    std::string printable;
    // Covers 0x21 to 0x7E, 94 characters. The blank is left out here and has cases of its own.
    for (int c = 0x21; c < 0x7F; ++c) printable += static_cast<char>(c);
    return {
        {"empty", "", ""},
        {"one letter", "a", "a"},
        {"ascii", "Secret-42", "Secret-42"},
        {"inner blanks", "two words here", "two words here"},
        {"one short of the minimum", std::string(kMinimumLength - 1, 'x'),
         std::string(kMinimumLength - 1, 'x')},
        {"the minimum", std::string(kMinimumLength, 'y'), std::string(kMinimumLength, 'y')},
        {"one over the minimum", std::string(kMinimumLength + 1, 'z'),
         std::string(kMinimumLength + 1, 'z')},
        {"every printable byte", printable, printable},
        {"long", std::string(300, 'q') + "end", std::string(300, 'q') + "end"},
        {"non-ASCII", "p\xc3\xa4sswo\xcc\x88rd \xe2\x82\xac \xf0\x9f\x94\x91",
         "p\xc3\xa4sswo\xcc\x88rd \xe2\x82\xac \xf0\x9f\x94\x91"},
        {"control bytes",
         "a\x01\x1f\x7f"
         "b",
         "a\x01\x1f\x7f"
         "b"},
        {"trailing blanks are lost", "pw  \t", "pw"},
        {"leading blanks stay", "  pw", "  pw"},
    };
}

bool OnlyLetters(const CQMString& text) {
    // The last character is the key letter, checked separately, so the loop stops before it.
    // Writing i + 1 on the left avoids the wrap of length - 1 for an empty text.
    for (uint32_t i = 0; i + 1 < text.GetLength(); ++i) {
        if (!std::strchr(kLetters, text.GetText()[i])) return false;
    }
    return true;
}

TEST(PasswordScrambler, RoundTripsWithEveryKey) {
    for (const Case& c : Cases()) {
        // Works out the expected length: pad to the minimum, grow by a third, round up to groups
        // of four, write eight letters for each group and add the key letter. For 303 padded bytes
        // that is 303 + 101 = 404, then 101 groups, 808 letters and 809 in all.
        size_t padded = std::max<size_t>(c.password.size(), kMinimumLength);
        size_t middle = padded + padded / 3;
        size_t letters = (middle + 3) / 4 * 8 + 1;
        for (uint32_t key = 0; key < kKeyCount; ++key) {
            CQMString scrambled, back;
            ScramblePasswordWithKey(c.password.c_str(), key, scrambled);
            EXPECT_EQ(scrambled.GetLength(), letters) << c.label << ", key " << key;
            EXPECT_TRUE(OnlyLetters(scrambled)) << c.label << ", key " << key;
            EXPECT_TRUE(scrambled.GetText()[scrambled.GetLength() - 1] == kKeyLetters[key])
                << c.label << ", key " << key;
            UnscramblePassword(scrambled.GetText(), back);
            EXPECT_TRUE(back == c.expected.c_str()) << c.label << ", key " << key;
        }
    }
}

TEST(PasswordScrambler, KeysAreDrawnAtRandom) {
    std::set<std::string> texts;
    for (int i = 0; i < 40; ++i) {
        CQMString scrambled, back;
        ScramblePassword("Secret-42", scrambled);
        // The set keeps distinct texts, so its size tells whether different keys were drawn for
        // the same password.
        texts.insert(scrambled.GetText());
        UnscramblePassword(scrambled.GetText(), back);
        EXPECT_TRUE(back == "Secret-42") << "draw " << i;
    }
    // Ten keys: forty draws giving one text would mean the key is not drawn at all.
    EXPECT_GT(texts.size(), 1u);
}

TEST(PasswordScrambler, NullPasswordIsEmpty) {
    CQMString fromNull, fromEmpty, back;
    ScramblePasswordWithKey(nullptr, 3, fromNull);
    ScramblePasswordWithKey("", 3, fromEmpty);
    // The key is fixed at 3 for both; with a drawn key the texts could differ for that reason
    // alone.
    EXPECT_TRUE(fromNull == fromEmpty);
    UnscramblePassword(fromNull.GetText(), back);
    EXPECT_TRUE(back.IsEmpty());
}

TEST(PasswordScrambler, TextsNotOfTheScramblerGiveTheEmptyPassword) {
    CQMString good;
    ScramblePasswordWithKey("Secret-42", 5, good);
    std::string valid = good.GetText();
    std::string badLetter = valid, badKey = valid, lower = valid;
    badLetter[3] = 'A';   // not in the alphabet
    badKey.back() = 'Z';  // not a key letter
    for (char& c : lower) c = static_cast<char>(c + ('a' - 'A'));
    // A valid text has a multiple of eight letters plus one. Cutting two leaves one short of a
    // multiple, and the shifted text below ends up seven longer than valid, so neither length
    // fits.
    std::string cut = valid.substr(0, valid.size() - 2);
    std::string shifted = (valid + "KKKKKKKK").substr(1);
    const char* texts[] = {
        nullptr,         "", "G", cut.c_str(), badLetter.c_str(), badKey.c_str(), lower.c_str(),
        shifted.c_str(),
    };
    int index = 0;
    for (const char* text : texts) {
        // Starting with content shows that a rejected text clears the output and does not leave
        // the old password in it.
        CQMString out = "previous";
        UnscramblePassword(text, out);
        EXPECT_TRUE(out.IsEmpty()) << "text " << index++;
    }
}

}  // namespace
