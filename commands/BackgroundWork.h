#pragma once
// One thread of a command's own that runs the jobs handed to it, one at a time, for as long as
// the object lives: for work that comes back many times in one command, where a new thread for
// each job would cost more than the job saves. Callbacks never run on it. What a job throws
// (only a failed allocation throws) ends that job, never the process: Wait hands it to the
// thread that waits.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class BackgroundWork {
public:
    BackgroundWork() = default;
    // Waits for the job running, then ends the thread; what a job not waited for threw goes.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Starts the job on the thread, made on first use; false when no thread could be had (the
    // job did not run). One job at a time: Wait comes before the next Start.
    bool Start(std::function<void()> job);
    // Returns once the job started last has finished: null, or what it threw. The thread goes
    // on serving either way.
    std::exception_ptr Wait();

    // For tests: a function every job runs first, on its thread, as a part of the job (what it
    // throws is the job's failure); null runs nothing.
    static void SetJobProbe(void (*probe)());

private:
    void Serve();

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> pending;
    std::exception_ptr failure;  // of the job started last
    bool busy = false;
    bool stopping = false;
    std::thread thread;
};
