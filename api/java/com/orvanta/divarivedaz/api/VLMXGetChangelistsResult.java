package com.orvanta.divarivedaz.api;

/** A listing of changelists. */
public class VLMXGetChangelistsResult extends VLMXResult {
    public VLMXChangelist[] list;
    public int numOfChangelists;
}
