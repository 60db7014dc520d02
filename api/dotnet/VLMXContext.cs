using System;
using System.Runtime.InteropServices;

namespace Orvanta.DivariveDAZ.API
{
    // The caller's session: its cookie, the mainline and branch to work in and the receiver of
    // command output. Every operation reads it and writes the cookie and the names back.
    public class VLMXContext : IDisposable
    {
        public int cookie;
        private string m_Mainline = "";
        private string m_Branch = "";
        private VLMXAPIStatusCallbackDelegate m_StatusCallbackDelegate;
        // Keeps the delegate alive as long as the context holds it.
        private GCHandle m_GCHandle;
        private bool m_Disposed;

        public VLMXContext() {}

        public VLMXContext(string mainline, string branch)
        {
            m_Mainline = mainline;
            m_Branch = branch;
        }

        public string GetMainline() { return m_Mainline; }
        public void SetMainline(string mainline) { m_Mainline = mainline; }
        public string GetBranch() { return m_Branch; }
        public void SetBranch(string branch) { m_Branch = branch; }

        public VLMXAPIStatusCallbackDelegate GetStatusCallbackDelegate()
        {
            return m_StatusCallbackDelegate;
        }

        public void SetStatusCallbackDelegate(VLMXAPIStatusCallbackDelegate statusCallback)
        {
            FreeHandle();
            m_StatusCallbackDelegate = statusCallback;
            m_GCHandle = GCHandle.Alloc(statusCallback);
        }

        public void Dispose()
        {
            Dispose(true);
            GC.SuppressFinalize(this);
        }

        // A disposed context reaches the library as NULL, so its old cookie can never be
        // taken for a live session.
        internal bool IsDisposed { get { return m_Disposed; } }

        protected virtual void Dispose(bool disposing)
        {
            m_Disposed = true;
            FreeHandle();
        }

        ~VLMXContext()
        {
            Dispose(false);
        }

        private void FreeHandle()
        {
            if (m_GCHandle.IsAllocated) m_GCHandle.Free();
        }
    }
}
