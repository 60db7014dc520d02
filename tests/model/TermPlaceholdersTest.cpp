/*
 * Checks that term placeholders in a text are replaced in place by their default terms, first in
 * whole sentences, then for each row of the placeholder table.
 */
#include <gtest/gtest.h>

#include "core/text/CQMString.h"
#include "model/TermPlaceholders.h"

namespace {

TEST(TermPlaceholders, DefaultTermsReplaceEveryOccurrence) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Matching is case-sensitive and a lone '%' stays. Adjacent placeholders are both replaced,
    // with nothing put between them.
    const Case cases[] = {
        {"", ""},
        {"no placeholder", "no placeholder"},
        {"100% done", "100% done"},
        {"%DFUS_L% and %DFUS_L%", "Defect and Defect"},
        {"%dfus_l%", "%dfus_l%"},
        {"%DFLP_L%/%TCUP_L%/%RQLS_L%", "defects/Test Cases/requirement"},
        {"Attach to %RQUP_L%%TCLP_L%", "Attach to Requirementstest cases"},
    };
    for (const Case& c : cases) {
        CQMString text(c.text);
        SubstituteTermPlaceholders(text);
        EXPECT_STREQ(text.GetText(), c.expected);
    }
    // Walking the table itself covers rows added later.
    for (const TermPlaceholder& row : kTermPlaceholders) {
        CQMString text(row.placeholder);
        SubstituteTermPlaceholders(text);
        EXPECT_STREQ(text.GetText(), row.defaultTerm) << row.fieldId;
    }
}

}  // namespace
