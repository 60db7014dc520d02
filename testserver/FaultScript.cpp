#include "testserver/FaultScript.h"

#include <algorithm>

void FaultScript::Add(Fault fault) {
    std::lock_guard<std::mutex> lock(mutex);
    faults.push_back(fault);
}

void FaultScript::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    faults.clear();
}

std::vector<Fault> FaultScript::TakeFor(uint16_t typeId) {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Fault> taken;
    auto hits = [typeId](const Fault& f) {
        return f.typeId == Fault::kAnyType || f.typeId == int32_t(typeId);
    };
    std::copy_if(faults.begin(), faults.end(), std::back_inserter(taken), hits);
    faults.erase(std::remove_if(faults.begin(), faults.end(), hits), faults.end());
    return taken;
}

const Fault* FindFault(const std::vector<Fault>& faults, FaultKind kind) {
    for (const Fault& f : faults) {
        if (f.kind == kind) return &f;
    }
    return nullptr;
}
