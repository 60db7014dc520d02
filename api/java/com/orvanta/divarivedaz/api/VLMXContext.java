package com.orvanta.divarivedaz.api;

/** Names the session and the mainline and branch an operation works in. */
public class VLMXContext {
    /** The session cookie that connect stored; -1 after disconnect. */
    public int cookie;
    public String Mainline;
    public String Branch;

    public VLMXContext() {}

    public VLMXContext(String mainline, String branch) {
        Mainline = mainline;
        Branch = branch;
    }
}
