package com.orvanta.divarivedaz.api;

/** The history of one file. */
public class VLMXFileHistoryResult extends VLMXResult {
    public VLMXFileHistoryItem[] historyItems;
    public int numOfHistoryItems;
}
