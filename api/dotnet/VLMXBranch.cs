namespace Orvanta.DivariveDAZ.API
{
    // A branch of a mainline's tree. GetType answers the branch type; it hides the object's
    // own type query by name.
    public class VLMXBranch
    {
        private string m_Name = "";
        private bool m_IsMainline;
        private VLMXBranchType m_BranchType = VLMXBranchType.Baseline;
        private bool m_Active;
        private bool m_CachedOnDemand;
        private bool m_Frozen;
        private bool m_Hidden;
        private bool m_IsRemoved;
        private string m_Owner = "";

        public string GetName() { return m_Name; }
        public bool IsMainline() { return m_IsMainline; }
        public new VLMXBranchType GetType() { return m_BranchType; }
        public bool IsActive() { return m_Active; }
        public bool IsCachedOnDemand() { return m_CachedOnDemand; }
        public bool IsFrozen() { return m_Frozen; }
        public bool IsHidden() { return m_Hidden; }
        public bool IsRemoved() { return m_IsRemoved; }
        public string GetOwner() { return m_Owner; }

        public void SetName(string name) { m_Name = name; }
        public void SetMainline(bool isMainline) { m_IsMainline = isMainline; }
        public void SetType(VLMXBranchType branchType) { m_BranchType = branchType; }
        public void SetActive(bool active) { m_Active = active; }
        public void SetCachedOnDemand(bool cachedOnDemand) { m_CachedOnDemand = cachedOnDemand; }
        public void SetFrozen(bool frozen) { m_Frozen = frozen; }
        public void SetHidden(bool hidden) { m_Hidden = hidden; }
        public void SetRemoved(bool removed) { m_IsRemoved = removed; }
        public void SetOwner(string owner) { m_Owner = owner; }
    }
}
