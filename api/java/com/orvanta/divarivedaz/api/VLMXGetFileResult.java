package com.orvanta.divarivedaz.api;

/** The result of fetching a file: the version fetched. */
public class VLMXGetFileResult extends VLMXResult {
    public int version;
}
