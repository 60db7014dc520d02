import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import java.util.Comparator;

/**
 * Runs the public static no-argument methods named test* of the class named by the first
 * argument, in name order, and prints one line per test and a summary. Exits with 1 when a
 * test failed, so that the launcher's test fails too.
 */
public final class JavaTestRunner {
    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.out.println("usage: JavaTestRunner <test class>");
            System.exit(2);
        }
        Method[] methods = Class.forName(args[0]).getMethods();
        Arrays.sort(methods, Comparator.comparing(Method::getName));
        int passed = 0;
        int failed = 0;
        for (Method method : methods) {
            if (!method.getName().startsWith("test") || method.getParameterCount() != 0
                    || !Modifier.isStatic(method.getModifiers())) {
                continue;
            }
            try {
                method.invoke(null);
                System.out.println("PASS " + method.getName());
                ++passed;
            } catch (InvocationTargetException e) {
                System.out.println("FAIL " + method.getName() + ": " + e.getCause());
                e.getCause().printStackTrace(System.out);
                ++failed;
            }
        }
        System.out.println("java tests: " + passed + " passed, " + failed + " failed");
        System.out.flush();
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }
}
