#include <dirent.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// What every program of the sanitizer and fuzz builds starts with, however it is started (ctest,
// the stress script, by hand, or as the child of a test); what the environment sets comes after them
// and wins. A program with options of its own sets them through __lsan_default_options. And, at its
// end, a wait for its ending threads before the leak check (below).
//
// intercept_tls_get_addr=0: the runtime of clang 16 still guesses where a thread's dynamic TLS block
// lies from a header glibc dropped in 2.25, and now and then a block malloc placed at that offset in
// its page is read as the header. The leak check at exit then reads a bogus range and its tracer
// dies ("Tracer caught signal 11"), failing a test whose cases all passed. Since glibc 2.25 those
// blocks are ordinary heap blocks reachable from the thread's vector, so the leak check still sees
// what they point to without the interceptor.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Qt starts its threads detached: a thread pool going at exit waits for its threads to finish their
// work and lets go of them while they are still ending, and each one's record of itself (Qt's
// QThreadData, 152 bytes) goes with the thread's very last step. A leak check made in that moment
// finds the record pointed at only from a thread it no longer reads and reports it, failing a test
// whose cases all passed (seen under load, once in a few runs of the suite). So the exit waits,
// before the check, until no thread has ended for a tenth of a second, and no longer than two.

namespace {

// The threads of this process as the system lists them; an ending thread is listed until it is gone.
int threadCount() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return 1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(tasks);
    return count;
}

void awaitEndingThreads() {
    using Clock = std::chrono::steady_clock;
    int seen = threadCount();
    if (seen <= 1) return;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(2);
    Clock::time_point changed = Clock::now();
    while (Clock::now() < giveUp && Clock::now() - changed < std::chrono::milliseconds(100)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (const int now = threadCount(); now != seen) {
            seen = now;
            changed = Clock::now();
        }
        if (seen <= 1) return;
    }
}

// Registered as the program starts, after the runtime registered its leak check and before any
// static the program makes later (the thread pools among them): exit handlers run in the reverse
// order, so this one runs once every such static is gone and before the check.
const int awaitingEndingThreads = std::atexit(awaitEndingThreads);

} // namespace
