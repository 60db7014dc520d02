package com.orvanta.divarivedaz.api;

/** The properties of one file. */
public class VLMXFilePropertiesResult extends VLMXResult {
    public VLMXFile Props;
}
