/*
 * Wraps a robust, recursive pthread mutex in an object whose setup can fail, plus a scoped holder
 * that takes it at most once and gives it back when destroyed. A failed setup leaves system null,
 * which Acquire answers with Failed and Release ignores.
 */
#include "core/io/CQMMutex.h"

#include <pthread.h>

#include <cerrno>
#include <new>

class CQMMutexOsSpecific {
public:
    CQMMutexOsSpecific() {
        pthread_mutexattr_t attributes;
        if (pthread_mutexattr_init(&attributes) != 0) return;
        if (pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
            pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST) == 0) {
            // If an earlier step fails, ready stays false and handle is never initialised, so the
            // destructor must not destroy it.
            ready = pthread_mutex_init(&handle, &attributes) == 0;
        }
        pthread_mutexattr_destroy(&attributes);
    }
    virtual ~CQMMutexOsSpecific() {
        if (ready) pthread_mutex_destroy(&handle);
    }
    bool ready = false;
    pthread_mutex_t handle;
};

CQMMutex::CQMMutex(const char* name) : label(name) {
    system = new (std::nothrow) CQMMutexOsSpecific;
    if (system && !system->ready) {
        delete system;
        system = nullptr;
    }
}

CQMMutex::~CQMMutex() {
    delete system;
}

CQMMutex::Wait CQMMutex::Acquire() {
    if (!system) return Wait::Failed;
    const int result = pthread_mutex_lock(&system->handle);
    if (result == 0) return Wait::Taken;
    // This thread holds it now, once; marked consistent, the release after it frees it.
    if (result == EOWNERDEAD && pthread_mutex_consistent(&system->handle) == 0) {
        return Wait::Abandoned;
    }
    // Unlocking without a successful pthread_mutex_consistent makes the mutex unrecoverable, so
    // later waits end as Failed too.
    if (result == EOWNERDEAD) pthread_mutex_unlock(&system->handle);
    return Wait::Failed;
}

void CQMMutex::Release() {
    if (system) pthread_mutex_unlock(&system->handle);
}

CQMMutexMgr::~CQMMutexMgr() {
    // A non-zero held implies a non-null mutex, because Lock sets it only after an Acquire.
    if (held) mutex->Release();
    held = 0;
    abandoned = 0;
}

bool CQMMutexMgr::Lock() {
    if (mutex && !held) {
        const CQMMutex::Wait wait = mutex->Acquire();
        held = wait != CQMMutex::Wait::Failed ? 1 : 0;
        abandoned = wait == CQMMutex::Wait::Abandoned ? 1 : 0;
    }
    return held != 0 && !abandoned;
}
