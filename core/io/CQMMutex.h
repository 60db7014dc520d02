#pragma once
// The session lock: a recursive process-local mutex (the thread that holds it may take it
// again; each acquisition is matched by one release) and the scoped lock object that holds it
// for the length of a command.
//
// A Windows mutex also reports when its holder thread ended without releasing it
// ("abandoned"). A POSIX mutex cannot tell that on Linux, so that case is never
// detected here: a thread that ends while holding the lock keeps it held.

#include <cstdint>

class CQMMutexOsSpecific;

class CQMMutex {
public:
    // A mutex that nobody holds. When the system part cannot be made, every lock on it fails.
    explicit CQMMutex(const char* label);
    virtual ~CQMMutex();
    CQMMutex(const CQMMutex&) = delete;
    CQMMutex& operator=(const CQMMutex&) = delete;

    const char* GetLabel() const { return label; }
    // Waits without a time limit; false when there is no system part or the wait failed.
    bool Acquire();
    void Release();

private:
    CQMMutexOsSpecific* system = nullptr;
    const char* label;
};

class CQMMutexMgr {
public:
    // Does not lock; a null mutex makes every Lock fail.
    explicit CQMMutexMgr(CQMMutex* guarded) : mutex(guarded) {}
    virtual ~CQMMutexMgr();
    CQMMutexMgr(const CQMMutexMgr&) = delete;
    CQMMutexMgr& operator=(const CQMMutexMgr&) = delete;

    // Takes the mutex once; a second call on the same object does not wait again.
    bool Lock();
    bool IsHeld() const { return held != 0; }

private:
    CQMMutex* mutex;
    uint8_t held = 0;
};
