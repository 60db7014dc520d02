/*
 * Checks the encoder that turns code points into Punycode and the one that turns a UTF-8 host name
 * into its ASCII form. The first tests go through Encode, which lends the encoder a buffer of a
 * chosen size and hands back text and status together. The later ones pass whole names as
 * CQMString and look at both the returned pointer and the string filled in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/CQMString.h"
#include "core/text/Punycode.h"

namespace {

// The length handed to the encoder works both ways: it goes in as the room available and comes
// back as the count written. A failure gives an empty string, which is also the right answer for
// no input, so callers must look at status to tell the two apart.
std::string Encode(const std::vector<uint32_t>& cps, int* status, uint32_t limit = 256) {
    std::string out(limit, '\0');
    uint32_t length = limit;
    *status = PunycodeEncode(static_cast<uint32_t>(cps.size()), cps.data(), &length, out.data());
    out.resize(*status == kPunycodeSuccess ? length : 0);
    return out;
}

// The sample strings of RFC 3492, section 7.1 (without the mixed-case annotation, so the
// upper-case letters of the samples are plain basic code points).
TEST(Punycode, SampleStringsOfTheRfc) {
    struct Case {
        const char* name;
        std::vector<uint32_t> cps;
        const char* encoded;
    };
    // For "non-BMP" the delta is 0x1F600 - 0x80 = 128384, which comes out as the digits 4, 28, 34
    // and 7, that is "e28h" (a to z are 0 to 25, the figures 26 to 35). Text made up of basic code
    // points alone still gets the closing delimiter, hence the second "-" at the end of "-> $1.00
    // <--".
    const Case cases[] = {
        {"Arabic",
         {0x0644, 0x064A, 0x0647, 0x0645, 0x0627, 0x0628, 0x062A, 0x0643, 0x0644, 0x0645, 0x0648,
          0x0634, 0x0639, 0x0631, 0x0628, 0x064A, 0x061F},
         "egbpdaj6bu4bxfgehfvwxn"},
        {"Chinese simplified",
         {0x4ED6, 0x4EEC, 0x4E3A, 0x4EC0, 0x4E48, 0x4E0D, 0x8BF4, 0x4E2D, 0x6587},
         "ihqwcrb4cv8a8dqg056pqjye"},
        {"Czech",
         {0x0050, 0x0072, 0x006F, 0x010D, 0x0070, 0x0072, 0x006F, 0x0073, 0x0074, 0x011B, 0x006E,
          0x0065, 0x006D, 0x006C, 0x0075, 0x0076, 0x00ED, 0x010D, 0x0065, 0x0073, 0x006B, 0x0079},
         "Proprostnemluvesky-uyb24dma41a"},
        {"Hebrew",
         {0x05DC, 0x05DE, 0x05D4, 0x05D4, 0x05DD, 0x05E4, 0x05E9, 0x05D5, 0x05D8, 0x05DC, 0x05D0,
          0x05DE, 0x05D3, 0x05D1, 0x05E8, 0x05D9, 0x05DD, 0x05E2, 0x05D1, 0x05E8, 0x05D9, 0x05EA},
         "4dbcagdahymbxekheh6e0a7fei0b"},
        {"Japanese",
         {0x306A, 0x305C, 0x307F, 0x3093, 0x306A, 0x65E5, 0x672C, 0x8A9E, 0x3092, 0x8A71, 0x3057,
          0x3066, 0x304F, 0x308C, 0x306A, 0x3044, 0x306E, 0x304B},
         "n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"},
        {"Russian",
         {0x043F, 0x043E, 0x0447, 0x0435, 0x043C, 0x0443, 0x0436, 0x0435, 0x043E, 0x043D,
          0x0438, 0x043D, 0x0435, 0x0433, 0x043E, 0x0432, 0x043E, 0x0440, 0x044F, 0x0442,
          0x043F, 0x043E, 0x0440, 0x0443, 0x0441, 0x0441, 0x043A, 0x0438},
         "b1abfaaepdrnnbgefbadotcwatmq2g4l"},
        {"Spanish",
         {0x0050, 0x006F, 0x0072, 0x0071, 0x0075, 0x00E9, 0x006E, 0x006F, 0x0070, 0x0075,
          0x0065, 0x0064, 0x0065, 0x006E, 0x0073, 0x0069, 0x006D, 0x0070, 0x006C, 0x0065,
          0x006D, 0x0065, 0x006E, 0x0074, 0x0065, 0x0068, 0x0061, 0x0062, 0x006C, 0x0061,
          0x0072, 0x0065, 0x006E, 0x0045, 0x0073, 0x0070, 0x0061, 0x00F1, 0x006F, 0x006C},
         "PorqunopuedensimplementehablarenEspaol-fmd56a"},
        {"Vietnamese",
         {0x0054, 0x1EA1, 0x0069, 0x0073, 0x0061, 0x006F, 0x0068, 0x1ECD, 0x006B, 0x0068, 0x00F4,
          0x006E, 0x0067, 0x0074, 0x0068, 0x1EC3, 0x0063, 0x0068, 0x1EC9, 0x006E, 0x00F3, 0x0069,
          0x0074, 0x0069, 0x1EBF, 0x006E, 0x0067, 0x0056, 0x0069, 0x1EC7, 0x0074},
         "TisaohkhngthchnitingVit-kjcr8268qyxafd2f1b9g"},
        {"3<nen>B<gumi><kinpachi><sensei>",
         {0x0033, 0x5E74, 0x0042, 0x7D44, 0x91D1, 0x516B, 0x5148, 0x751F},
         "3B-ww4c5e180e575a65lsy2b"},
        {"<amuro><namie>-with-SUPER-MONKEYS",
         {0x5B89, 0x5BA4, 0x5948, 0x7F8E, 0x6075, 0x002D, 0x0077, 0x0069,
          0x0074, 0x0068, 0x002D, 0x0053, 0x0055, 0x0050, 0x0045, 0x0052,
          0x002D, 0x004D, 0x004F, 0x004E, 0x004B, 0x0045, 0x0059, 0x0053},
         "-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
        {"<sono><supiido><de>",
         {0x305D, 0x306E, 0x30B9, 0x30D4, 0x30FC, 0x30C9, 0x3067},
         "d9juau41awczczp"},
        {"-> $1.00 <-",
         {0x002D, 0x003E, 0x0020, 0x0024, 0x0031, 0x002E, 0x0030, 0x0030, 0x0020, 0x003C, 0x002D},
         "-> $1.00 <--"},
        {"non-BMP", {0x1F600}, "e28h"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) {
        int status = -1;
        EXPECT_EQ(Encode(c.cps, &status), c.encoded) << c.name;
        EXPECT_EQ(status, kPunycodeSuccess) << c.name;
    }
}

TEST(Punycode, ReportsOutputTooSmallAndOverflow) {
    int status = -1;
    // "bcher-kva" needs 9 bytes.
    const std::vector<uint32_t> buecher = {'b', 0xFC, 'c', 'h', 'e', 'r'};
    // One byte short: five letters, the delimiter and three digits make 9. The next call succeeds
    // with exactly 9, so no room for a terminating zero is asked for.
    Encode(buecher, &status, 8);
    EXPECT_EQ(status, kPunycodeBigOutput);
    EXPECT_EQ(Encode(buecher, &status, 9), "bcher-kva");
    // A basic code point needs room for itself and the delimiter.
    Encode({'a'}, &status, 1);
    EXPECT_EQ(status, kPunycodeBigOutput);
    // Code points far above the plane limit overflow the 32-bit delta.
    Encode({0x80, 0x7FFFFFFF, 0xFFFFFFFE}, &status);
    // The last step is a gap of about 2^31 that counts once for each of three positions, and 3 *
    // 2^31 does not fit 32 bits.
    EXPECT_EQ(status, kPunycodeOverflow);
}

}  // namespace

namespace {

TEST(EncodeHostName, MixedNames) {
    struct Case {
        const char* host;
        const char* ascii;
    };
    // A literal is split after \xBC where a "c" follows, because "c" is a hex digit and would
    // become part of the escape. Before the "n" of "nchen" no split is needed.
    const Case cases[] = {
        {"scm-server.example.com", "scm-server.example.com"},
        {"b\xC3\xBC"
         "cher",
         "xn--bcher-kva"},
        {"B\xC3\xBC"
         "cher",
         "xn--Bcher-kva"},  // no lower-casing
        {"m\xC3\xBCnchen.intranet", "xn--mnchen-3ya.intranet"},
        {"\xE4\xBE\x8B\xE3\x81\x88.\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", "xn--r8jz45g.xn--zckzah"},
        {"a..b.\xC3\xBC", "a..b.xn--tda"},  // empty labels stay empty
        {"\xC3\xBC.", "xn--tda."},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The old text must be replaced even when the host name is empty.
        CQMString out("old");
        EXPECT_STREQ(EncodeHostName(CQMString::CreateUtf8String(c.host), &out), c.ascii) << c.host;
        EXPECT_STREQ(out.GetText(), c.ascii);
    }
    EXPECT_EQ(EncodeHostName(CQMString("x"), nullptr), nullptr);
}

TEST(EncodeHostName, ALabelTooLongKeepsWhatFits) {
    // 400 different CJK characters need more than the 500-byte area: the encoding stops there.
    std::string label;
    // The code points run from 0x4E00 to 0x87AB, so three UTF-8 bytes fit each of them and no
    // surrogate is met. The first one, 0x4E00, becomes E4 B8 80.
    for (uint32_t i = 0; i < 400; ++i) {
        const uint32_t cp = 0x4E00 + i * 37;
        label += static_cast<char>(0xE0 | (cp >> 12));
        label += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        label += static_cast<char>(0x80 | (cp & 0x3F));
    }
    CQMString out;
    EncodeHostName(CQMString::CreateUtf8String(("a." + label + ".b").c_str()), &out);
    const std::string ascii = out.GetText();
    // This must stop the test on failure, since the substr below throws when the text has fewer
    // than two characters.
    ASSERT_EQ(ascii.rfind("a.xn--", 0), 0u);
    // "a.", "xn--", the full area and ".b" make 508.
    EXPECT_EQ(ascii.size(), 2 + 4 + 500 + 2);
    EXPECT_EQ(ascii.substr(ascii.size() - 2), ".b");
}

}  // namespace
