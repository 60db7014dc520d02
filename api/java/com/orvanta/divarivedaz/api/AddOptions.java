package com.orvanta.divarivedaz.api;

/** Options of adding a file. */
public class AddOptions {
    public String label;
    public String state;
    public VLMXAPI.eFileType fileType = VLMXAPI.eFileType.UNKNOWN;
}
