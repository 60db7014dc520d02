#pragma once
// Numbers are printed and parsed in the "C" locale whatever the host process set (a Java
// virtual machine sets the user's locale, which would print 2,5 for 2.5). This switches the
// calling thread alone to the "C" locale for the guard's lifetime.

#include <locale.h>

class ScopedCLocale {
public:
    ScopedCLocale();
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

    // The process's "C" locale object, for the *_l functions (strtod_l).
    static locale_t Handle();

private:
    locale_t previous;
};
