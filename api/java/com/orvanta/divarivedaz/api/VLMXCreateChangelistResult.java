package com.orvanta.divarivedaz.api;

/** The result of creating a changelist: its id (0 when the call failed). */
public class VLMXCreateChangelistResult extends VLMXResult {
    public int changeListID;
}
