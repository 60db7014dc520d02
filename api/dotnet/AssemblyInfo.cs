using System.Reflection;
using System.Runtime.CompilerServices;

[assembly: AssemblyTitle("vlmxapi2010")]
[assembly: AssemblyVersion("0.0.0.0")]
// The tests reach the conversions and the call frame directly.
[assembly: InternalsVisibleTo("vlmxapi2010.Tests")]
