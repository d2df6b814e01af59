// CriticalSection: a GenericLock over an error-checking POSIX mutex, and its scope guard.
#pragma once

#include <pthread.h>

#include "templates/generic_lock.h"

namespace vexa::templates::platform {

class CriticalSection final : public patterns::GenericLock {
  public:
    // Own error-checking mutex.
    CriticalSection();
    // A mutex that belongs to someone else; it is neither initialised nor destroyed here.
    explicit CriticalSection(pthread_mutex_t* foreignLock);
    ~CriticalSection() override;

  protected:
    bool acquire() override { return m_lock != nullptr && pthread_mutex_lock(m_lock) == 0; }
    // The timeout is ignored: answers at once.
    bool try_acquire(unsigned int timeout) override;
    void release() override {
        if (m_lock != nullptr)
            pthread_mutex_unlock(m_lock);
    }

  private:
    const bool m_foreignLock;
    pthread_mutex_t m_cs;
    pthread_mutex_t* m_lock;
};

class CriticalSectionGuard : public patterns::GenericLockGuard {
  public:
    explicit CriticalSectionGuard(CriticalSection* lock) : GenericLockGuard(lock, false) {}
    // Guards a foreign mutex through a CriticalSection that the guard owns.
    explicit CriticalSectionGuard(pthread_mutex_t* foreignLock);
};

}  // namespace vexa::templates::platform
