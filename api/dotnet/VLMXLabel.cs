using System;

namespace Orvanta.DivariveDAZ.API
{
    // A label of a mainline. The creation time is set through SetName with a date-time.
    public class VLMXLabel
    {
        private string m_Name = "";
        private string m_BranchName = "";
        private string m_Description = "";
        private DateTime? m_DatetimeCreated = new DateTime();
        private string m_Owner = "";
        private bool m_IsHidden;
        private bool m_IsGlobal;

        public string GetName() { return m_Name; }
        public string GetBranchName() { return m_BranchName; }
        public string GetDescription() { return m_Description; }
        public DateTime? GetCreatedTimestamp() { return m_DatetimeCreated; }
        public string GetOwner() { return m_Owner; }
        public bool IsHidden() { return m_IsHidden; }
        public bool IsGlobal() { return m_IsGlobal; }

        public void SetName(string name) { m_Name = name; }
        public void SetName(DateTime? created) { m_DatetimeCreated = created; }
        public void SetBranchName(string branchName) { m_BranchName = branchName; }
        public void SetDescription(string description) { m_Description = description; }
        public void SetOwner(string owner) { m_Owner = owner; }
        public void SetGlobal(bool isGlobal) { m_IsGlobal = isGlobal; }
        public void SetHidden(bool isHidden) { m_IsHidden = isHidden; }
    }
}
