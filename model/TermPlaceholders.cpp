#include "model/TermPlaceholders.h"

#include <cstring>

#include "core/text/CQMString.h"

// DF defect, TC test case, RQ requirement; U capitalised, L lower case; S singular, P plural.
const TermPlaceholder kTermPlaceholders[12] = {
    {26001, "%DFUS_L%", "Defect"},       {26002, "%DFLS_L%", "defect"},
    {26003, "%DFUP_L%", "Defects"},      {26004, "%DFLP_L%", "defects"},
    {26036, "%TCUS_L%", "Test Case"},    {26037, "%TCLS_L%", "test case"},
    {26038, "%TCUP_L%", "Test Cases"},   {26039, "%TCLP_L%", "test cases"},
    {26063, "%RQUS_L%", "Requirement"},  {26064, "%RQLS_L%", "requirement"},
    {26065, "%RQUP_L%", "Requirements"}, {26066, "%RQLP_L%", "requirements"},
};

void SubstituteTermPlaceholders(CQMString& text) {
    if (text.IsEmpty() || !std::strchr(text.GetText(), '%')) return;
    for (const TermPlaceholder& row : kTermPlaceholders)
        text.Replace(row.placeholder, row.defaultTerm);
}
