using System;

namespace Orvanta.DivariveDAZ.API
{
    // One current check-out of a file.
    public class CheckoutInfo
    {
        private string m_Username = "";
        private DateTime? m_CheckoutTime = new DateTime();
        private string m_Location = "";
        private string m_Computer = "";
        private uint m_Version;
        private bool m_Exclusive;
        private string m_Comments = "";

        public string GetUsername() { return m_Username; }
        public DateTime? GetCheckoutTime() { return m_CheckoutTime; }
        public string GetLocation() { return m_Location; }
        public string GetComputer() { return m_Computer; }
        public uint GetVersion() { return m_Version; }
        public bool IsExclusive() { return m_Exclusive; }
        public string GetComments() { return m_Comments; }

        public void SetUsername(string username) { m_Username = username; }
        public void SetCheckoutTime(DateTime? checkoutTime) { m_CheckoutTime = checkoutTime; }
        public void SetLocation(string location) { m_Location = location; }
        public void SetComputer(string computer) { m_Computer = computer; }
        public void SetVersion(uint version) { m_Version = version; }
        public void SetExclusive(bool exclusive) { m_Exclusive = exclusive; }
        public void SetComments(string comments) { m_Comments = comments; }
    }
}
