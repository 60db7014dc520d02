package com.orvanta.divarivedaz.api;

/** The branches of the context's mainline. */
public class VLMXGetBranchesResult extends VLMXResult {
    public int numOfBranches;
    public VLMXBranch[] branches;
}
