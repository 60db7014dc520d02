#pragma once
// The session lock: a recursive process-local mutex (the thread that holds it may take it
// again; each acquisition is matched by one release) and the scoped lock object that holds it
// for the length of a command.
//
// A thread that ends while holding the mutex leaves it abandoned. The mutex is a robust one, so
// the next wait learns of it (EOWNERDEAD) instead of waiting for ever: that wait fails, as a
// wait on an abandoned Windows mutex does, since what the ended holder guarded may be half
// done; the mutex is made consistent and released again, so the wait after it takes it.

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
    // Waits without a time limit; false when there is no system part, the wait failed, or the
    // holder had ended without releasing it (the mutex is then free again).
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
