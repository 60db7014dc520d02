package com.orvanta.divarivedaz.api;

import java.util.Date;

/** A label of a mainline. */
public class VLMXLabel {
    public boolean bIsHidden;
    public boolean bIsGlobal;
    public String name;
    public String branchName;
    public String description;
    public String owner;
    public Date datetimeCreated;
}
