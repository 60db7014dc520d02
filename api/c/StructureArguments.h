#pragma once
// How the structure functions read their arguments: a repository path split into its parent
// and its last component. No state.

#include "core/text/CQMString.h"

// Only "/" separates ("\" is an ordinary character). The prefix is the path up to and with
// its last "/" (the whole path without one); last is the path after the prefix (empty for a
// path without "/" or ending with "/"); parent is the prefix without its final "/".
struct RepositorySplit {
    CQMString prefix;
    CQMString parent;
    CQMString last;
};
RepositorySplit SplitRepositoryPath(const CQMString& path);
// The new name of a renamed repository: given as a bare name or as a full path under the same
// parent, so a leading prefix is dropped.
CQMString WithoutParentPrefix(const CQMString& newName, const RepositorySplit& split);
