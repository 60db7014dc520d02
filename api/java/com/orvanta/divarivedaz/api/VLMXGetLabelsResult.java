package com.orvanta.divarivedaz.api;

/** A listing of labels. */
public class VLMXGetLabelsResult extends VLMXResult {
    public VLMXLabel[] labels;
    public int numOfLabels;
}
