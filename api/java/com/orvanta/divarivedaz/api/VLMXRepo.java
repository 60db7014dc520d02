package com.orvanta.divarivedaz.api;

/** A repository with its counts (-1 where the call does not count). */
public class VLMXRepo {
    public int totalFiles;
    public int removedFiles;
    public int totalSubrepositories;
    public int removedSubrepositories;
    public String branch;
    public String repository;
    public String comment;
}
