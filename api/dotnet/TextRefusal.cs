using System;

namespace Orvanta.DivariveDAZ.API
{
    // A text that cannot become a C text: U+0000 would end it early, and the library would act
    // on the part before it ("keep.txt\0.bak" names keep.txt). The operation is refused before
    // anything is called, with the library's code for an invalid parameter and a detail that
    // names the text in the library's words; GetLastError gives it in the place of the
    // library's own detail until the next operation begins, as the library keeps its own.
    internal sealed class TextRefusal : Exception
    {
        internal const int Code = -100;  // VLMX_ERR_INVALID_PARAMETER

        private static readonly object guard = new object();
        private static string last;

        // what: the text's name as a detail begins, "repository parameter" or "Branch in context".
        internal TextRefusal(string what) : base(what + " not valid: it holds U+0000.") {}

        // Ordinal, so that U+0000 is never skipped as an ignorable character.
        internal static bool Holds(string text)
        {
            return text != null && text.IndexOf('\0') >= 0;
        }

        // Every operation begins here: an earlier refusal's detail goes.
        internal static void Forget()
        {
            lock (guard) last = null;
        }

        // The refused operation's result; its detail is kept for GetLastError.
        internal VLMXResult Keep()
        {
            lock (guard) last = Message;
            return new VLMXResult(Code);
        }

        // The detail of the last operation when it was refused here; null when it was not.
        internal static string Last
        {
            get { lock (guard) return last; }
        }
    }
}
