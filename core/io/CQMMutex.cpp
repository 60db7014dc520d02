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

bool CQMMutex::Acquire() {
    if (!system) return false;
    const int result = pthread_mutex_lock(&system->handle);
    if (result == EOWNERDEAD) {
        // This thread holds it now, once; it is marked usable and given up again.
        pthread_mutex_consistent(&system->handle);
        pthread_mutex_unlock(&system->handle);
    }
    return result == 0;
}

void CQMMutex::Release() {
    if (system) pthread_mutex_unlock(&system->handle);
}

CQMMutexMgr::~CQMMutexMgr() {
    if (held) mutex->Release();
    held = 0;
}

bool CQMMutexMgr::Lock() {
    if (mutex && !held && mutex->Acquire()) held = 1;
    return held != 0;
}
