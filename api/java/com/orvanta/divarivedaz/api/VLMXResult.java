package com.orvanta.divarivedaz.api;

/** The result code of an operation: 0 on success. */
public class VLMXResult {
    public int result;
}
