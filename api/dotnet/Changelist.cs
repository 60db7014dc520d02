using System;

namespace Orvanta.DivariveDAZ.API
{
    // A changelist with its recorded operations.
    public class Changelist
    {
        private string m_Name = "";
        private string m_BranchName = "";
        private uint m_ChangeListID;
        private ChangelistFile[] m_Files = new ChangelistFile[0];
        private DateTime? m_Timestamp = new DateTime();
        private string m_User = "";
        private string m_Computer = "";

        public string GetName() { return m_Name; }
        public string GetBranchName() { return m_BranchName; }
        public uint GetChangelistID() { return m_ChangeListID; }
        public ChangelistFile[] GetFiles() { return m_Files; }
        public DateTime? GetTimestamp() { return m_Timestamp; }
        public string GetUsername() { return m_User; }
        public string GetComputer() { return m_Computer; }

        public void SetName(string name) { m_Name = name; }
        public void SetBranchName(string branchName) { m_BranchName = branchName; }
        public void SetChangeListID(uint changeListID) { m_ChangeListID = changeListID; }
        public void SetFiles(ChangelistFile[] files) { m_Files = files; }
        public void SetTimestamp(DateTime? timestamp) { m_Timestamp = timestamp; }
        public void SetUsername(string user) { m_User = user; }
        public void SetComputer(string computer) { m_Computer = computer; }
    }
}
