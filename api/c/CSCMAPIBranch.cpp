#include "api/c/CSCMAPIBranch.h"

void CSCMAPIMkbranch::SetParameters(const CQMString& repository, const CQMString& newBranch,
                                    const CQMString& parent, const CQMString& comment,
                                    uint32_t type, bool copyCustomFields) {
    m_NewBranch.Assign(newBranch);
    m_Repository.Assign(repository);
    m_ParentBranch.Assign(parent);
    m_Comment.Assign(comment);
    m_BranchType = type;
    m_CustomFieldOption = copyCustomFields ? 1 : 0;
}

void CSCMAPIMkbranch::SetParametersWithTimestamp(const CQMString& repository,
                                                 const CQMString& newBranch,
                                                 const CQMString& parent, const CQMString& comment,
                                                 uint32_t type, bool copyCustomFields,
                                                 const COVDateTime& timestamp,
                                                 bool includeRemovedFiles) {
    SetParameters(repository, newBranch, parent, comment, type, copyCustomFields);
    m_Timestamp = timestamp;
    m_NoRemovedFiles = includeRemovedFiles ? 0 : 1;
}

void CSCMAPIMkbranch::SetParametersWithLabel(const CQMString& repository,
                                             const CQMString& newBranch, const CQMString& parent,
                                             const CQMString& comment, uint32_t type,
                                             bool copyCustomFields, const CQMString& label,
                                             bool includeRemovedFiles) {
    SetParameters(repository, newBranch, parent, comment, type, copyCustomFields);
    m_Label.Assign(label);
    m_NoRemovedFiles = includeRemovedFiles ? 0 : 1;
}

void CSCMAPIRenameBranch::SetParameters(const CQMString& rootRepository, const CQMString& branch,
                                        const CQMString& newName, const CQMString& comment) {
    m_BaseRepository.Assign(rootRepository);
    m_CurrentName.Assign(branch);
    m_NewName.Assign(newName);
    m_Comment.Assign(comment);
}

void CSCMAPIRmbranch::SetParameters(const CQMString& rootRepository, const CQMString& branch,
                                    const CQMString& comment, bool permanent,
                                    const CQMString& owner) {
    m_Confirmed = 1;
    m_CommentFromConsole = 0;
    m_Branch.Assign(branch);
    m_Repository.Assign(rootRepository);
    m_Comment.Assign(comment);
    m_Permanent = permanent ? 1 : 0;
    m_HasOwnerName = owner.IsEmpty() ? 0 : 1;
    m_OwnerName.Assign(owner);
    m_HasOwnerId = 0;
}

void CSCMAPIRestoreBranch::SetParameters(const CQMString& rootRepository, const CQMString& branch,
                                         const CQMString& comment, const CQMString& owner) {
    m_BaseRepository.Assign(rootRepository);
    m_Branch.Assign(branch);
    m_Comment.Assign(comment);
    m_HasOwnerName = owner.IsEmpty() ? 0 : 1;
    m_OwnerName.Assign(owner);
    m_HasOwnerId = 0;
    m_HiddenFileFound = 0;
}
