namespace Orvanta.DivariveDAZ.API
{
    // The result code of an operation: 0 success, -100..-107 faults of the interface,
    // 1..255 from the commands and the server. VLMXAPI.GetLastError gives its message.
    public class VLMXResult
    {
        private int m_ErrorCode;

        public VLMXResult() {}
        public VLMXResult(int errorCode) { m_ErrorCode = errorCode; }

        public int GetErrorCode() { return m_ErrorCode; }
        public bool IsOk() { return m_ErrorCode == 0; }
        public bool InvalidParameter() { return m_ErrorCode == -100; }
        public bool IsPromoteError() { return m_ErrorCode == -102; }
        public bool IsRebaseError() { return m_ErrorCode == -103; }
        public bool IsCookieMismatch() { return m_ErrorCode == -104; }
    }
}
