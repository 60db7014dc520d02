namespace Orvanta.DivariveDAZ.API
{
    // Options of adding a file: its workflow state, a label to apply and its type.
    public class AddOptions
    {
        private string m_State = "";
        private string m_Label = "";
        private FileType m_FileType = FileType.AutoDetect;

        public string GetState() { return m_State; }
        public string GetLabel() { return m_Label; }
        public FileType GetFileType() { return m_FileType; }

        public void SetState(string state) { m_State = state; }
        public void SetLabel(string label) { m_Label = label; }
        public void SetFileType(FileType fileType) { m_FileType = fileType; }
    }
}
