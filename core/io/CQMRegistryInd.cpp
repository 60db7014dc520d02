/*
 * Records a changed property in memory and marks it for writing; opening selects the key before
 * loading it.
 */
#include "core/io/CQMRegistryInd.h"

bool CQMRegistryInd::SetProperty(const CQMString& name, const CQMString& value) {
    dirty = 1;
    if (!values.Set(&name, &value)) return false;
    pending.insert(name);
    return true;
}

uint32_t CQMRegistryInd::Open(uint32_t argument) {
    SelectKey();
    return LoadValues(argument);
}
