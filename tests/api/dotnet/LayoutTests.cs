// The managed views of the C records against the layouts the C compiler gives them.
using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using System.Runtime.InteropServices;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class LayoutTests
    {
        [Test]
        public void EveryManagedRecordLiesWhereTheCompilerPutTheNativeOne()
        {
            var native = new Dictionary<string, long>();
            IntPtr record, field;
            long value;
            for (int k = 0; NativeSamples.sample_layout(k, out record, out field, out value) != 0; ++k)
            {
                string key = Marshal.PtrToStringAnsi(record);
                if (field != IntPtr.Zero) key += "." + Marshal.PtrToStringAnsi(field);
                native[key] = value;
            }
            var seen = new HashSet<string>();
            var records = typeof(VLMXAPI).Assembly.GetTypes()
                .Where(t => t.Namespace == "UnmanagedInterface" && t.IsValueType && !t.IsEnum);
            foreach (Type type in records)
            {
                Check.True(native.ContainsKey(type.Name), "no native record " + type.Name);
                Check.Equal(native[type.Name], (long)Marshal.SizeOf(type), type.Name + " size");
                seen.Add(type.Name);
                foreach (FieldInfo f in type.GetFields(BindingFlags.Public | BindingFlags.Instance))
                {
                    string key = type.Name + "." + f.Name;
                    Check.True(native.ContainsKey(key), "no native field " + key);
                    Check.Equal(native[key], Marshal.OffsetOf(type, f.Name).ToInt64(), key);
                    seen.Add(key);
                }
            }
            foreach (string key in native.Keys)
                Check.True(seen.Contains(key), "the managed side lacks " + key);
        }
    }
}
