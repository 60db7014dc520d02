#pragma once
// The root repository of the context's branch (the mainline when the context names no branch),
// as the branch's record on the server names it.

#include <cstdint>

#include "core/text/CQMString.h"

struct VLMXContext;

// The frame's checks, then the branch-properties request. On success *name holds a new text
// (release it with free) and *id the branch's record id; a mainline whose record names no root
// repository answers with its own name and id 0; a branch whose record names none answers 0
// with *name NULL and *id -1. A text that cannot be allocated gives -105 with *name NULL.
int ResolveRootRepository(VLMXContext* context, char** name, int32_t* id);
// The same lookup for the functions that work on the context's branch: the root repository
// as a text (empty when the branch's record names none), or the lookup's failure.
int ResolveRootRepositoryText(VLMXContext* context, CQMString& root);
