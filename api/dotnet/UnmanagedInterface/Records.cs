// The C records of api/c/vlmx.h as the 64-bit library lays them out: sequential fields with
// natural alignment, pointers as IntPtr (8 bytes). Field names are the C names, so that a test
// can hold every offset against the one the C compiler gives.
using System;
using System.Runtime.InteropServices;

namespace UnmanagedInterface
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void VLMXStatusCallback(IntPtr text, IntPtr callbackData);

    [StructLayout(LayoutKind.Sequential)]
    internal struct VLMXContext
    {
        public uint size;
        public int cookie;
        public IntPtr mainline;
        public IntPtr branch;
        public IntPtr statusCallback;
        public IntPtr callbackData;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct VLMXFile
    {
        public uint size;
        public IntPtr branch;
        public IntPtr repository;
        public IntPtr name;
        public uint version;
        public long lastModified;
        public long lastCheckedIn;
        public int fileSize;
        public int expandKeywords;
        public int fileType;
        public IntPtr state;
        public int isShared;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct VLMXRepo
    {
        public uint size;
        public IntPtr branch;
        public IntPtr repository;
        public IntPtr comment;
        public int totalFiles;
        public int removedFiles;
        public int totalSubRepos;
        public int removedSubRepos;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct VLMXBranch
    {
        public uint size;
        public IntPtr name;
        public int isMainline;
        public int branchType;
        public int active;
        public int cachedOnDemand;
        public int frozen;
        public int hidden;
        public int removed;
        public IntPtr owner;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct VLMXLabel
    {
        public uint size;
        public IntPtr name;
        public IntPtr branchName;
        public IntPtr description;
        public long created;
        public IntPtr owner;
        public int hidden;
        public int global;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct ChangelistFile
    {
        public uint size;
        public IntPtr repository;
        public IntPtr name;
        public uint version;
        public IntPtr action;
        public IntPtr comment;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct Changelist
    {
        public uint size;
        public IntPtr name;
        public IntPtr branchName;
        public uint changelistID;
        public IntPtr files;
        public int fileCount;
        public long timestamp;
        public IntPtr username;
        public IntPtr computer;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct CheckoutInfo
    {
        public uint size;
        public IntPtr username;
        public long checkoutTime;
        public IntPtr location;
        public IntPtr computer;
        public uint version;
        public int exclusive;
        public IntPtr comments;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct FileHistoryItem
    {
        public uint size;
        public int action;
        public IntPtr actionBranch;
        public uint actionVersion;
        public IntPtr username;
        public uint version;
        public long timestamp;
        public IntPtr comment;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct ShareInfo
    {
        public uint size;
        public int isBase;
        public IntPtr baseShare;
        public IntPtr sharedFiles;
        public int sharedFileCount;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct CheckoutOptions
    {
        public uint size;
        public int exclusive;
        public int timestampType;
        public uint version;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct CheckinOptions
    {
        public uint size;
        public int forceWithoutMerge;
        public int keepCheckedOut;
        public int updateVersionIfNoChanges;
        public IntPtr label;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct AddOptions
    {
        public uint size;
        public IntPtr state;
        public IntPtr label;
        public int fileType;
    }
}
