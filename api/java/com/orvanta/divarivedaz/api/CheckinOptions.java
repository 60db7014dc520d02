package com.orvanta.divarivedaz.api;

/** Options of a check-in. */
public class CheckinOptions {
    public boolean bForceWithoutMerge;
    public boolean bKeepCheckedOut;
    public boolean bUpdateVersionIfNoChanges;
    public String label;
}
