namespace Orvanta.DivariveDAZ.API
{
    // A repository with its file and sub-repository counts.
    public class VLMXRepo
    {
        private string m_Branch = "";
        private string m_Repository = "";
        private string m_Comment = "";
        private int m_TotalFiles;
        private int m_TotalSubRepositories;
        private int m_RemovedFiles;
        private int m_RemovedSubRepositories;

        public string GetBranch() { return m_Branch; }
        public string GetRepository() { return m_Repository; }
        public string GetComment() { return m_Comment; }
        public int GetTotalNumOfFiles() { return m_TotalFiles; }
        public int GetTotalNumOfSubRepos() { return m_TotalSubRepositories; }
        public int GetNumOfRemovedFiles() { return m_RemovedFiles; }
        public int GetNumOfRemovedSubRepos() { return m_RemovedSubRepositories; }

        public void SetBranch(string branch) { m_Branch = branch; }
        public void SetRepository(string repository) { m_Repository = repository; }
        public void SetComment(string comment) { m_Comment = comment; }
        public void SetTotalNumOfFiles(int count) { m_TotalFiles = count; }
        public void SetTotalNumOfSubRepos(int count) { m_TotalSubRepositories = count; }
        public void SetNumOfRemovedFiles(int count) { m_RemovedFiles = count; }
        public void SetNumOfRemovedSubRepos(int count) { m_RemovedSubRepositories = count; }
    }
}
