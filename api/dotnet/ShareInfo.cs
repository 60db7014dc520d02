namespace Orvanta.DivariveDAZ.API
{
    // The share state of a file: whether it is the share's base and the paths sharing it.
    public class ShareInfo
    {
        private bool m_IsBase;
        private string m_BaseShare = "";
        private string[] m_SharedFiles = new string[0];

        public bool IsBaseShare() { return m_IsBase; }
        public string GetBaseShare() { return m_BaseShare; }
        public string[] GetSharedFiles() { return m_SharedFiles; }
        public int GetNumOfShareFiles() { return m_SharedFiles.Length; }

        public void SetIsBaseShare(bool isBase) { m_IsBase = isBase; }
        public void SetBaseShare(string baseShare) { m_BaseShare = baseShare; }
        public void SetSharedFiles(string[] sharedFiles) { m_SharedFiles = sharedFiles; }
    }
}
