namespace Orvanta.DivariveDAZ.API
{
    // Options of a check-out: exclusive or not, the time stamp the local file gets, a version.
    public class CheckoutOptions
    {
        private bool m_Exclusive;
        private TimestampType m_TimestampType = TimestampType.CurrentDate;
        private uint m_Version;

        public bool IsExclusive() { return m_Exclusive; }
        public TimestampType GetTimestampType() { return m_TimestampType; }
        public uint GetVersion() { return m_Version; }

        public void SetExclusive(bool exclusive) { m_Exclusive = exclusive; }
        public void SetTimestampType(TimestampType timestampType) { m_TimestampType = timestampType; }
        public void SetVersion(uint version) { m_Version = version; }
    }
}
