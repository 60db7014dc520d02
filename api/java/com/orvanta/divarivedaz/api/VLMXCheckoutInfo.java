package com.orvanta.divarivedaz.api;

import java.util.Date;

/** One current check-out of a file. */
public class VLMXCheckoutInfo {
    public int version;
    public boolean bExclusive;
    public String username;
    public String location;
    public String computer;
    public String comments;
    public Date checkoutTime;
}
