package com.orvanta.divarivedaz.api;

/** Options of a check-out. */
public class CheckoutOptions {
    public boolean bExclusive;
    public int version;
    public VLMXAPI.eTimestampType timestampType = VLMXAPI.eTimestampType.CURRENT_TIME;
}
