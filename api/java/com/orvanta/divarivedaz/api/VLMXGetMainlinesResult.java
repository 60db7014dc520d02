package com.orvanta.divarivedaz.api;

/** The mainlines of the server. */
public class VLMXGetMainlinesResult extends VLMXResult {
    public int numOfMainlines;
    public String[] Mainlines;
}
