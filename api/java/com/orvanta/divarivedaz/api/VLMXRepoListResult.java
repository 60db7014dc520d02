package com.orvanta.divarivedaz.api;

/** The subrepositories of a repository. */
public class VLMXRepoListResult extends VLMXResult {
    public VLMXRepo[] repos;
    public int numOfRepos;
}
