package com.orvanta.divarivedaz.api;

/** A branch of a mainline's tree. */
public class VLMXBranch {
    public boolean bIsMainline;
    public boolean bActive;
    public boolean bCacheOnDemand;
    public boolean bFrozen;
    public boolean bHidden;
    public boolean bIsRemoved;
    public String name;
    public String owner;
    public VLMXAPI.eVLMXBranchType branchType;
}
