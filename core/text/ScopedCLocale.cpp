/*
 * Each guard puts one process-wide "C" locale on the calling thread and restores the locale saved
 * at construction, so guards can nest.
 */
#include "core/text/ScopedCLocale.h"

#include <new>

locale_t ScopedCLocale::Handle() {
    static const locale_t handle = [] {
        locale_t h = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (!h) throw std::bad_alloc();  // "C" always exists: only memory can be short
        return h;
    }();
    return handle;
}

ScopedCLocale::ScopedCLocale() : previous(uselocale(Handle())) {}

ScopedCLocale::~ScopedCLocale() {
    uselocale(previous);
}
