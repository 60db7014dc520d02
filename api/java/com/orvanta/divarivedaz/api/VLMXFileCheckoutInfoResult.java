package com.orvanta.divarivedaz.api;

/** The current check-outs of one file. */
public class VLMXFileCheckoutInfoResult extends VLMXResult {
    public VLMXCheckoutInfo[] checkoutInfo;
    public int numOfCheckouts;
}
