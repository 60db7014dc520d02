#pragma once
// One thread of a command's own that runs the jobs handed to it, one at a time, for as long as
// the object lives: for work that comes back many times in one command, where a new thread for
// each job would cost more than the job saves. Callbacks never run on it.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class BackgroundWork {
public:
    BackgroundWork() = default;
    // Waits for the job running, then ends the thread.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Starts the job on the thread, made on first use; false when no thread could be had (the
    // job did not run). One job at a time: Wait comes before the next Start.
    bool Start(std::function<void()> job);
    // Returns once the job started last has finished.
    void Wait();

private:
    void Serve();

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> pending;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
};
