package com.orvanta.divarivedaz.api;

/** The root repository of the context's branch. */
public class VLMXListRootRepoResult extends VLMXResult {
    public String rootRepo;
}
