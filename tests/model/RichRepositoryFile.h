#pragma once
// A repository file with every optional member present, for the readers' tests of the
// property answer's records.

#include <memory>

#include "model/CRepositoryFile.h"

namespace wire {

inline std::unique_ptr<CRepositoryFile> RichRepositoryFile(const char* name = "") {
    auto f = std::make_unique<CRepositoryFile>();
    f->name = name;
    f->checkouts = std::make_unique<CSCMCheckoutInfoList>();
    f->checkouts->Append(std::make_unique<CSCMCheckoutInfo>());
    f->versions.Append(std::make_unique<CSCMVersionInfo>());
    f->events = std::make_unique<CSCMEventList>();
    f->events->Append(CreateEventFromType(1));
    f->sharePaths = std::make_unique<CQMStringList>();
    f->sharePaths->AddText("b/f.c");
    f->lastRename = std::make_unique<RepositoryFileRename>();
    f->customFieldValues = std::make_unique<CSCMCustomFieldValueList>();
    return f;
}

}  // namespace wire
