package com.orvanta.divarivedaz.api;

/** One operation recorded in a changelist. */
public class VLMXChangelistFile {
    public int version;
    public String repository;
    public String name;
    public String action;
    public String comment;
}
