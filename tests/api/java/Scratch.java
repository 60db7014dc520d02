import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * The scratch directories of the Java tests: each is made under java.io.tmpdir and removed with
 * everything in it once its test has run (JavaTestRunner), whether the test passed or not.
 */
final class Scratch {
    private static final List<Path> made = new ArrayList<>();

    private Scratch() {}

    /** A new empty directory whose name begins with the prefix. */
    static Path directory(String prefix) throws IOException {
        Path path = Files.createTempDirectory(prefix);
        made.add(path);
        return path;
    }

    /** Removes every directory made so far; the first tree that cannot go is thrown. */
    static void removeAll() throws IOException {
        IOException failed = null;
        for (Path root : made) {
            try (Stream<Path> walk = Files.walk(root)) {
                // Deepest first, so that each directory is empty when its turn comes.
                for (Path p : (Iterable<Path>) walk.sorted(Comparator.reverseOrder())::iterator) {
                    Files.deleteIfExists(p);
                }
            } catch (IOException e) {
                if (failed == null) failed = e;
            }
        }
        made.clear();
        if (failed != null) throw failed;
    }
}
