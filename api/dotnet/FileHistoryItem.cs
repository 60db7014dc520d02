using System;

namespace Orvanta.DivariveDAZ.API
{
    // One event of a file's history.
    public class FileHistoryItem
    {
        private FileAction m_Action = FileAction.AllActions;
        private string m_ActionBranch = "";
        private uint m_ActionVersion;
        private string m_Username = "";
        private uint m_Version;
        private DateTime? m_Timestamp = new DateTime();
        private string m_Comment = "";

        public FileAction GetFileAction() { return m_Action; }
        public string GetActionBranch() { return m_ActionBranch; }
        public uint GetActionVersion() { return m_ActionVersion; }
        public string GetUsername() { return m_Username; }
        public uint GetVersion() { return m_Version; }
        public DateTime? GetTimestamp() { return m_Timestamp; }
        public string GetComment() { return m_Comment; }

        public void SetFileAction(FileAction action) { m_Action = action; }
        public void SetActionBranch(string actionBranch) { m_ActionBranch = actionBranch; }
        public void SetActionVersion(uint actionVersion) { m_ActionVersion = actionVersion; }
        public void SetUsername(string username) { m_Username = username; }
        public void SetVersion(uint version) { m_Version = version; }
        public void SetTimestamp(DateTime? timestamp) { m_Timestamp = timestamp; }
        public void SetComment(string comment) { m_Comment = comment; }
    }
}
