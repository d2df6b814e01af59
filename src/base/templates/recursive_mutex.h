// RecursiveMutex: a recursive POSIX mutex with a count of open holds, and its scope guard.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "templates/generic_lock.h"

namespace vexa::templates::platform {

class RecursiveMutex {
  public:
    RecursiveMutex();
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;
    virtual ~RecursiveMutex();

    void lock();
    bool trylock();
    // Counts the hold down while it is still held, then unlocks.
    void unlock();
    // True while any thread holds the mutex.
    bool isLocked() const;
    // Holds open now (meaningful to the holder).
    uint32_t holdCount() const { return m_count.load(std::memory_order_relaxed); }

  private:
    pthread_mutex_t m_mutex;
    pthread_mutexattr_t m_mutexattr;
    std::atomic<uint32_t> m_count{0};
};

class RecursiveMutexGuard : public patterns::Guard<RecursiveMutex*> {
  public:
    explicit RecursiveMutexGuard(RecursiveMutex* mutex);
    RecursiveMutexGuard(const RecursiveMutexGuard&) = delete;
    RecursiveMutexGuard& operator=(const RecursiveMutexGuard&) = delete;
    ~RecursiveMutexGuard() override;

    // Gives the mutex back early; the guard then does nothing at its end.
    void unlockAndDisable();
    // Takes the mutex again after unlockAndDisable.
    void lockAndEnable();
};

}  // namespace vexa::templates::platform
