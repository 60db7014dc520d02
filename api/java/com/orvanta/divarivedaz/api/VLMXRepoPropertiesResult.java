package com.orvanta.divarivedaz.api;

/** The properties of one repository. */
public class VLMXRepoPropertiesResult extends VLMXResult {
    public VLMXRepo props;
}
