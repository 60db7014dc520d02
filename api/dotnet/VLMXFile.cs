using System;

namespace Orvanta.DivariveDAZ.API
{
    // A file of a repository. Times are null-able like a boxed value; unset they are
    // 0001-01-01 00:00:00.
    public class VLMXFile
    {
        private string m_Branch = "";
        private string m_Repository = "";
        private string m_Name = "";
        private uint m_Version;
        private DateTime? m_LastModified = new DateTime();
        private DateTime? m_LastCheckedIn = new DateTime();
        private int m_Size;
        private ExpandKeywordsType m_ExpandKeywords = ExpandKeywordsType.ServerDefault;
        private FileType m_FileType = FileType.AutoDetect;
        private string m_State = "";
        private bool m_IsShared;

        public string GetBranch() { return m_Branch; }
        public string GetRepository() { return m_Repository; }
        public string GetName() { return m_Name; }
        public uint GetVersion() { return m_Version; }
        public DateTime? GetLastModified() { return m_LastModified; }
        public DateTime? GetLastCheckedIn() { return m_LastCheckedIn; }
        public int GetSize() { return m_Size; }
        public ExpandKeywordsType GetExpandKeywords() { return m_ExpandKeywords; }
        public FileType GetFileType() { return m_FileType; }
        public string GetState() { return m_State; }
        public bool IsShared() { return m_IsShared; }

        public void SetBranch(string branch) { m_Branch = branch; }
        public void SetRepository(string repository) { m_Repository = repository; }
        public void SetName(string name) { m_Name = name; }
        public void SetVersion(uint version) { m_Version = version; }
        public void SetLastModified(DateTime? lastModified) { m_LastModified = lastModified; }
        public void SetLastCheckedIn(DateTime? lastCheckedIn) { m_LastCheckedIn = lastCheckedIn; }
        public void SetSize(int size) { m_Size = size; }
        public void SetExpandKeywords(ExpandKeywordsType expandKeywords) { m_ExpandKeywords = expandKeywords; }
        public void SetFileType(FileType fileType) { m_FileType = fileType; }
        public void SetState(string state) { m_State = state; }
        public void SetShared(bool isShared) { m_IsShared = isShared; }
    }
}
