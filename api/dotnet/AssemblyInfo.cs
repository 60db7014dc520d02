using System.Reflection;
using System.Runtime.CompilerServices;

[assembly: AssemblyTitle("vlmxapi2010")]
// The version is the project's, in a source the build writes (AssemblyVersion.cs).
// The tests reach the conversions and the call frame directly.
[assembly: InternalsVisibleTo("vlmxapi2010.Tests")]
