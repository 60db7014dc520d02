package com.orvanta.divarivedaz.api;

/** The share state of one file. */
public class VLMXFileShareInfoResult extends VLMXResult {
    public VLMXShareInfo shareInfo;
}
