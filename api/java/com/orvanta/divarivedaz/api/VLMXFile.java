package com.orvanta.divarivedaz.api;

import java.util.Date;

/** A file of a repository. */
public class VLMXFile {
    public String branch;
    public String repository;
    public String name;
    public String state;
    public int version;
    public int size;
    public boolean bIsShared;
    public Date lastModified;
    public Date lastCheckedIn;
    public VLMXAPI.eFileType fileType;
    public VLMXAPI.eExpandKeywordsType expandKeywords;
}
