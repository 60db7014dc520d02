#pragma once
// The add command as the public interface runs it: the items, branch, comment, repository,
// changelist id, file type, label and recursion straight from the C arguments; quiet off and no
// get after add, so working copies and hidden files are left as they are; never a changelist
// name, an attach or a question.

#include <cstdint>

#include "commands/CSCMCLIAdd.h"

struct VLMXContext;

class CSCMAPIAdd : public CSCMCLIAdd {
public:
    void SetParameters(const VLMXContext& context, const CQMStringList& items,
                       const CQMString& branch, const CQMString& comment,
                       const CQMString& repository, uint32_t changelistId, uint32_t fileType,
                       const CQMString& label, uint8_t recursive);
};
