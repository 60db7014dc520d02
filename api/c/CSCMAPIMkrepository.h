#pragma once
// The create repository command as the public interface runs it: filled straight from the C
// arguments; a changelist only by id.

#include <cstdint>

#include "commands/CSCMCLIMkrepository.h"

struct VLMXContext;

class CSCMAPIMkrepository : public CSCMCLIMkrepository {
public:
    void SetParameters(const VLMXContext& context, const CQMString& newRepository,
                       const CQMString& branch, const CQMString& parentRepository,
                       const CQMString& comment, uint32_t changelistId);
};
