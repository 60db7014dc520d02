// The enumerations callers see. Their numbers cross into the exported functions and out of the
// result records unchanged, so each name stands for the code the server and the C layer use.
namespace Orvanta.DivariveDAZ.API
{
    public enum ExpandKeywordsType { ServerDefault = 0, Off = 1, On = 2 }

    // 0 is what a record carries for a type the server did not name; 1 asks the add command
    // to detect the type itself.
    public enum FileType
    {
        UnknownType = 0, AutoDetect = 1, Text = 2, Binary = 3, MacBinary = 4, UTF8Text = 5,
        UTF16Text = 6, Symlink = 7
    }

    public enum TimestampType { CurrentDate = 0, ModifyDate = 1, CheckinDate = 2 }

    public enum VLMXBranchType { Workspace = 0, Baseline = 1, Snapshot = 2, Mainline = 3 }

    public enum EmailType { Internet = 1, MAPI = 2 }

    public enum FileAction
    {
        AllActions = 0, AddToRepository = 1, AddToBranch = 2, AddFromBranch = 3, CheckIn = 4,
        Rebase = 5, RebaseWithMerge = 6, Label = 8, AttachToDefect = 9, Delete = 10,
        Undelete = 11, PromoteToBranch = 12, PromoteFromBranchWithMerge = 13,
        PromoteFromBranchWithoutMerge = 14, Share = 15, BreakShare = 16, BranchRenamed = 17,
        BranchRemoved = 18, BranchRestored = 19, FileRenamed = 20, RepoRenamed = 21,
        BranchDestroyed = 22, FileDestroyed = 23, RepoDestroyed = 24, BranchTypeChange = 25,
        BranchOwnerChange = 26, RollbackRebase = 27, RollbackPromote = 28, RollbackFile = 29,
        CustomFieldChanged = 30, StateChanged = 31, UnLabel = 32
    }
}
