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
            Throwable failure = null;
            try {
                method.invoke(null);
            } catch (InvocationTargetException e) {
                failure = e.getCause();
            } finally {
                // What the test made goes whatever its outcome; a tree left behind fails it.
                try {
                    Scratch.removeAll();
                } catch (Exception e) {
                    if (failure == null) failure = e;
                }
            }
            if (failure == null) {
                System.out.println("PASS " + method.getName());
                ++passed;
            } else {
                System.out.println("FAIL " + method.getName() + ": " + failure);
                failure.printStackTrace(System.out);
                ++failed;
            }
        }
        System.out.println("java tests: " + passed + " passed, " + failed + " failed");
        System.out.flush();
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }
}
