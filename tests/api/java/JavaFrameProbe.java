import com.orvanta.divarivedaz.api.VLMXFileCheckoutInfoResult;
import com.orvanta.divarivedaz.api.VLMXFileHistoryResult;
import com.orvanta.divarivedaz.api.VLMXGetBranchesResult;
import com.orvanta.divarivedaz.api.VLMXGetChangelistsResult;
import com.orvanta.divarivedaz.api.VLMXGetFileResult;
import com.orvanta.divarivedaz.api.VLMXGetLabelsResult;
import com.orvanta.divarivedaz.api.VLMXRepoListResult;
import com.orvanta.divarivedaz.api.VLMXResult;
import com.orvanta.divarivedaz.api.VLMXSearchFileResult;
import com.orvanta.divarivedaz.api.VLMXShareInfo;
import java.util.Date;

/**
 * The binding's frame pieces fed with C records and arguments of the tests' choosing
 * (tests/api/java/probe/JavaFrameProbe.cpp, in libvlmx-java-probe.so).
 */
final class JavaFrameProbe {
    static {
        System.loadLibrary("vlmx-java-probe");
    }

    private JavaFrameProbe() {}

    static native VLMXSearchFileResult files(int shape);
    static native VLMXGetChangelistsResult changelists();
    static native VLMXGetBranchesResult branches();
    static native VLMXGetLabelsResult labels();
    static native VLMXRepoListResult repos();
    static native VLMXFileHistoryResult history();
    static native VLMXFileCheckoutInfoResult checkouts();
    static native VLMXShareInfo shareInfo();
    static native VLMXResult result(String className, int code);
    /** Long.MIN_VALUE when the date cannot be read. */
    static native long seconds(Object date);
    static native Date date(long seconds);
    static native Object constant(String enumClass, int value);
    /** Integer.MIN_VALUE when the ordinal cannot be had. */
    static native int ordinal(Object constant, boolean checked);
    static native VLMXGetFileResult run(Object context, Object type, Object date, String text);
    static native VLMXGetLabelsResult runList(Object context, String text);
    static native VLMXResult runConnect(Object context);
    static native String options(Object options);
    /** The last-error text the probe's own methods left (this library keeps its own). */
    static native String lastError(int code);
}
