#pragma once
// The session lock: a recursive process-local mutex (the thread that holds it may take it
// again; each acquisition is matched by one release) and the scoped lock object that holds it
// for the length of a command.
//
// A thread that ends while holding the mutex leaves it abandoned. The mutex is a robust one, so
// the next wait learns of it (EOWNERDEAD) instead of waiting for ever, and its Lock fails, as a
// wait on an abandoned Windows mutex does: what the ended holder guarded may be half done. That
// lock object holds the mutex all the same (made consistent again) until it goes, so a caller
// that goes on regardless is still the only one inside, and the next lock after it takes it.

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
    // How a wait ended: the mutex taken; taken from a holder that ended without releasing it
    // (it is consistent again, and released as after Taken); or not taken (no system part, or
    // the wait failed).
    enum class Wait { Taken, Abandoned, Failed };
    // Waits without a time limit.
    Wait Acquire();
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

    // Takes the mutex once; a second call on the same object does not wait again and answers
    // the same. False without a mutex, after a failed wait, and when the mutex was abandoned
    // (then it is held nonetheless, and released when this object goes).
    bool Lock();
    bool IsHeld() const { return held != 0; }

private:
    CQMMutex* mutex;
    uint8_t held = 0;
    uint8_t abandoned = 0;
};
