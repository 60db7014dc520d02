package com.orvanta.divarivedaz.api;

/** Options of adding a file. */
public class AddOptions {
    public String label;
    public String state;
    /** Sent to the server as it is, UNKNOWN as code 0. */
    public VLMXAPI.eFileType fileType = VLMXAPI.eFileType.UNKNOWN;
}
