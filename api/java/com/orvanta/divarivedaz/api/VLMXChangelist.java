package com.orvanta.divarivedaz.api;

import java.util.Date;

/** A changelist with its recorded operations. */
public class VLMXChangelist {
    public int numOfFiles;
    public int changeListID;
    public String name;
    public String branchName;
    public String user;
    public String computer;
    public Date createdTimestamp;
    public VLMXChangelistFile[] files;
}
