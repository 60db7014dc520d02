namespace Orvanta.DivariveDAZ.API
{
    // Receives each chunk of a running command's output (CR LF line ends).
    public delegate void VLMXAPIStatusCallbackDelegate(string text);
}
