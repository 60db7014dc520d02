/*
 * Keeps a queue of planned faults behind one mutex. TakeFor consumes those due for an answer and
 * counts down the rest, while Awaits only looks, so asking first does not change what is taken
 * later.
 */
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
    std::vector<Fault> waiting;
    for (Fault& f : faults) {
        const bool mine = f.typeId == Fault::kAnyType || f.typeId == int32_t(typeId);
        if (mine && f.skip == 0) {
            taken.push_back(f);
            continue;
        }
        // With skip 2, two matching answers pass and the third is hit.
        if (mine) --f.skip;
        waiting.push_back(f);
    }
    faults = std::move(waiting);
    return taken;
}

bool FaultScript::Awaits(uint16_t typeId, FaultKind kind) {
    std::lock_guard<std::mutex> lock(mutex);
    for (const Fault& f : faults) {
        const bool mine = f.typeId == Fault::kAnyType || f.typeId == int32_t(typeId);
        if (mine && f.skip == 0 && f.kind == kind) return true;
    }
    return false;
}

// The pointer refers into the given vector, so it must not outlive that vector or a change to it.
const Fault* FindFault(const std::vector<Fault>& faults, FaultKind kind) {
    for (const Fault& f : faults) {
        if (f.kind == kind) return &f;
    }
    return nullptr;
}
