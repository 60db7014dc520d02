package com.orvanta.divarivedaz.api;

/** The share state of a file. */
public class VLMXShareInfo {
    public boolean bIsBase;
    public int numOfSharedFiles;
    public String baseShare;
    public String[] sharedFiles;
}
