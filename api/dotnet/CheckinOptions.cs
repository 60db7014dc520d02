namespace Orvanta.DivariveDAZ.API
{
    // Options of a check-in.
    public class CheckinOptions
    {
        private bool m_ForceWithoutMerge;
        private bool m_KeepCheckedOut;
        private bool m_UpdateVersionIfNoChanges;
        private string m_Label = "";

        public bool ForceWithoutMerge() { return m_ForceWithoutMerge; }
        public bool KeepCheckedOut() { return m_KeepCheckedOut; }
        public bool UpdateVersionIfNoChanges() { return m_UpdateVersionIfNoChanges; }
        public string GetLabel() { return m_Label; }

        public void SetForceWithoutMerge(bool force) { m_ForceWithoutMerge = force; }
        public void SetKeepCheckedOut(bool keep) { m_KeepCheckedOut = keep; }
        public void SetUpdateVersionIfNoChanges(bool update) { m_UpdateVersionIfNoChanges = update; }
        public void SetLabel(string label) { m_Label = label; }
    }
}
