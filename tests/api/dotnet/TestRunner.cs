// A small runner for the managed library's tests: runs every [Test] method of the classes
// named on the command line (all test classes without arguments), prints a line per failure
// and a result line, and exits non-zero when a test failed.
using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;

namespace Orvanta.DivariveDAZ.API.Tests
{
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class TestAttribute : Attribute {}

    public sealed class CheckFailed : Exception
    {
        public CheckFailed(string message) : base(message) {}
    }

    public static class Check
    {
        public static void Equal<T>(T expected, T actual, string what)
        {
            if (!EqualityComparer<T>.Default.Equals(expected, actual))
                throw new CheckFailed(what + ": expected <" + expected + "> but was <" + actual + ">");
        }

        public static void True(bool condition, string what)
        {
            if (!condition) throw new CheckFailed(what);
        }

        public static E Throws<E>(Action action, string what) where E : Exception
        {
            try
            {
                action();
            }
            catch (E e)
            {
                return e;
            }
            catch (Exception e)
            {
                throw new CheckFailed(what + ": threw " + e.GetType().Name + " instead of " + typeof(E).Name);
            }
            throw new CheckFailed(what + ": threw nothing");
        }
    }

    public static class TestRunner
    {
        public static int Main(string[] args)
        {
            var classes = Assembly.GetExecutingAssembly().GetTypes()
                .Where(t => t.GetMethods().Any(m => m.IsDefined(typeof(TestAttribute), false)))
                .Where(t => args.Length == 0 || args.Contains(t.Name))
                .OrderBy(t => t.Name).ToList();
            int passed = 0, failed = 0;
            foreach (Type type in classes)
            {
                foreach (MethodInfo method in type.GetMethods()
                             .Where(m => m.IsDefined(typeof(TestAttribute), false))
                             .OrderBy(m => m.Name))
                {
                    string name = type.Name + "." + method.Name;
                    object fixture = Activator.CreateInstance(type);
                    Exception cause = null;
                    try
                    {
                        method.Invoke(fixture, null);
                    }
                    catch (TargetInvocationException e)
                    {
                        cause = e.InnerException;
                    }
                    finally
                    {
                        // A fixture that cannot clean up after itself fails its test.
                        try
                        {
                            var disposable = fixture as IDisposable;
                            if (disposable != null) disposable.Dispose();
                        }
                        catch (Exception e)
                        {
                            if (cause == null) cause = e;
                        }
                    }
                    if (cause == null)
                    {
                        ++passed;
                    }
                    else
                    {
                        ++failed;
                        Console.WriteLine("FAILED " + name + ": " +
                                          (cause is CheckFailed ? cause.Message : cause.ToString()));
                    }
                }
            }
            if (classes.Count == 0 || (args.Length > 0 && classes.Count != args.Length))
            {
                Console.WriteLine("no test class named " + string.Join(" ", args));
                return 2;
            }
            Console.WriteLine((failed == 0 ? "OK" : "FAILED") + ": " + passed + " passed, " +
                              failed + " failed (" + string.Join(" ", classes.Select(c => c.Name)) + ")");
            return failed == 0 ? 0 : 1;
        }
    }
}
