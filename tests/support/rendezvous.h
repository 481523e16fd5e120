// A meeting point for a fixed number of threads, reusable round after round:
// each arrive_and_wait() returns once every thread has arrived in this round.
//
// std::barrier would do, but libstdc++ builds it on atomic waits, which on
// platforms without futexes (mingw-w64 under Wine) can miss a wake-up and
// leave one thread waiting for ever.  A mutex and a condition variable
// cannot.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace test {

class rendezvous {
public:
    explicit rendezvous(std::size_t threads) : threads_(threads) {}

    void arrive_and_wait()
    {
        std::unique_lock lock(mutex_);
        const std::size_t round = round_;
        if (++arrived_ == threads_) {
            arrived_ = 0;
            ++round_;
            all_arrived_.notify_all();
            return;
        }
        all_arrived_.wait(lock, [&] { return round_ != round; });
    }

private:
    std::mutex mutex_;
    std::condition_variable all_arrived_;
    const std::size_t threads_;
    std::size_t arrived_ = 0;
    std::size_t round_ = 0;
};

}  // namespace test
