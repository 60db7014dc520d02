#pragma once
// From the items a command is given (file or directory names, relative or absolute local
// paths) and its optional repository and branch options to repository paths and back. A
// missing option is taken from the hidden file of the directory concerned. No state.
//
// Local paths use "/": an item's bare name is the text after its last "/", its directory part
// the text before it ("/" for an item directly under the root). Repository paths use "/" and,
// by the server's text rules, "\" as well. Repository paths with a ".." component are refused,
// and a repository path mapped to a local path must consist of components that can be local
// names. Each refusal says why in the optional error text.

#include "core/text/CQMString.h"

// The repository of the directory that holds an item: the option when given (without reading
// any hidden file), else what the hidden file of the item's directory records. Trailing "/"
// removed. False when the directory cannot be resolved or its hidden file gives no repository.
bool GetItemDirectoryRepository(const CQMString& item, const CQMString& repositoryOption,
                                CQMString& bareName, CQMString& repository,
                                CQMString* errorText = nullptr);
// The branch of the directory that holds an item: the option, else its hidden file's branch.
bool GetItemDirectoryBranch(const CQMString& item, const CQMString& branchOption,
                            CQMString& branch);
// The repository path of the directory that holds an item given relative to the current
// directory: the option (else the current directory's recorded repository) joined by "/" with
// the item's directory part as typed. Trailing "/" removed.
bool GetItemRepositoryPath(const CQMString& item, const CQMString& repositoryOption,
                           CQMString& bareName, CQMString& repositoryPath,
                           CQMString* errorText = nullptr);
// The option, else the current directory's recorded branch.
bool GetDefaultBranch(const CQMString& branchOption, CQMString& branch);

// A repository path below a base repository (compared ignoring case, whole components only)
// as a local path below a local directory.
bool RepositoryToLocalPath(const CQMString& repositoryPath, const CQMString& baseRepository,
                           const CQMString& localDirectory, CQMString& localPath,
                           CQMString* errorText = nullptr);
// A local path below a local directory (compared exactly, whole components only) as a
// repository path below a base repository.
bool LocalToRepositoryPath(const CQMString& localPath, const CQMString& baseRepository,
                           const CQMString& localDirectory, CQMString& repositoryPath,
                           CQMString* errorText = nullptr);
// The first component of a repository path ("Mainline" for "/Mainline/src", "\Mainline\src"
// and "Mainline"); empty for an empty path.
void GetMainlineFromPath(const CQMString& repositoryPath, CQMString& mainline);

// True when a component of the repository path (separated by "/" or "\") is "..".
bool HasParentComponent(const CQMString& repositoryPath);
