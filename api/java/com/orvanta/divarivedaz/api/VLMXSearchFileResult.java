package com.orvanta.divarivedaz.api;

/** Files found by a listing or a search. */
public class VLMXSearchFileResult extends VLMXResult {
    public VLMXFile[] files;
    public int numOfFiles;
}
