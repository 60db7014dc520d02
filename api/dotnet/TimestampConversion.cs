using System;

namespace Orvanta.DivariveDAZ.API
{
    // Times cross as signed 64-bit seconds since 1970-01-01 00:00:00. The date-time's kind is
    // not looked at: the value is taken as it stands.
    internal static class TimestampConversion
    {
        private static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0);

        // Whole seconds, halves rounded to even. A null date-time cannot be sent and throws,
        // as unboxing a null value would, before anything reaches the native side.
        internal static long ConvertTimestamp(DateTime? value)
        {
            if (!value.HasValue) throw new NullReferenceException("The date-time is null.");
            return Convert.ToInt64((value.Value - Epoch).TotalSeconds);
        }

        internal static DateTime? ConvertTimestamp(long seconds)
        {
            return Epoch.AddSeconds(seconds);
        }
    }
}
