namespace Orvanta.DivariveDAZ.API
{
    // One operation recorded in a changelist.
    public class ChangelistFile
    {
        private string m_Repository = "";
        private string m_Name = "";
        private uint m_Version;
        private string m_Action = "";
        private string m_Comment = "";

        public string GetRepository() { return m_Repository; }
        public string GetName() { return m_Name; }
        public uint GetVersion() { return m_Version; }
        public string GetAction() { return m_Action; }
        public string GetComment() { return m_Comment; }

        public void SetRepository(string repository) { m_Repository = repository; }
        public void SetName(string name) { m_Name = name; }
        public void SetVersion(uint version) { m_Version = version; }
        public void SetAction(string action) { m_Action = action; }
        public void SetComment(string comment) { m_Comment = comment; }
    }
}
