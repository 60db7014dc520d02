#include "commands/BackgroundWork.h"

#include <system_error>
#include <utility>

BackgroundWork::~BackgroundWork() {
    if (!thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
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
        busy = true;
    }
    changed.notify_all();
    return true;
}

void BackgroundWork::Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return !busy; });
}

void BackgroundWork::Serve() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || pending; });
        if (!pending) return;  // stopping with nothing left to run
        std::function<void()> job = std::move(pending);
        pending = nullptr;
        lock.unlock();
        job();
        lock.lock();
        busy = false;
        changed.notify_all();
    }
}
