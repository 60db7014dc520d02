/*
 * Hands jobs from a calling thread to one worker through a single slot guarded by a mutex. Start
 * fills the slot and raises busy, Serve empties it, runs the job unlocked and stores the outcome,
 * and Wait sleeps until busy drops, then takes that outcome. Both directions share one condition
 * variable.
 */
#include "commands/BackgroundWork.h"

#include <atomic>
#include <system_error>
#include <utility>

namespace {

std::atomic<void (*)()> jobProbe{nullptr};

}  // namespace

BackgroundWork::~BackgroundWork() {
    if (!thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the lock, or Serve could test its condition just before the change and then
        // sleep through the notify, leaving join to hang.
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void BackgroundWork::SetJobProbe(void (*probe)()) {
    jobProbe.store(probe);
}

bool BackgroundWork::Start(std::function<void()> job) {
    if (!thread.joinable()) {
        try {
            thread = std::thread([this] { Serve(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending = std::move(job);
        failure = nullptr;
        busy = true;
    }
    changed.notify_all();
    return true;
}

std::exception_ptr BackgroundWork::Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return !busy; });
    return std::exchange(failure, nullptr);
}

void BackgroundWork::Serve() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || pending; });
        if (!pending) return;  // stopping with nothing left to run
        std::function<void()> job = std::move(pending);
        // A moved-from std::function may still hold a target, so it is emptied by hand; otherwise
        // the next wait could find the old job again.
        pending = nullptr;
        lock.unlock();
        // Nothing may leave a thread's first function: the process would end.
        std::exception_ptr thrown;
        try {
            if (void (*probe)() = jobProbe.load()) probe();
            job();
        } catch (...) {
            thrown = std::current_exception();
        }
        lock.lock();
        failure = std::move(thrown);
        busy = false;
        changed.notify_all();
    }
}
