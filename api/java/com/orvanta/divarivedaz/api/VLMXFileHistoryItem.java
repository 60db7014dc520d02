package com.orvanta.divarivedaz.api;

import java.util.Date;

/** One event of a file's history. */
public class VLMXFileHistoryItem {
    public int actionVersion;
    public int version;
    public String actionBranch;
    public String comment;
    public String username;
    public Date date;
    public VLMXAPI.eFileAction action;
}
