/*
 * Wraps a recursive POSIX mutex together with a count of the holds that succeeded, which isLocked
 * reads. lock and trylock add to the count only when the mutex was taken, and unlock takes one off
 * again. The guard locks on construction and unlocks at its end while enabled, and its two toggles
 * let a scope drop the mutex and take it back.
 */
#include "templates/recursive_mutex.h"

namespace vexa::templates::platform {

RecursiveMutex::RecursiveMutex() {
    pthread_mutexattr_init(&m_mutexattr);
    pthread_mutexattr_settype(&m_mutexattr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &m_mutexattr);
}

RecursiveMutex::~RecursiveMutex() {
    pthread_mutex_destroy(&m_mutex);
    pthread_mutexattr_destroy(&m_mutexattr);
}

void RecursiveMutex::lock() {
    // A lock call that fails adds nothing to the count, so unlock never answers a hold that was
    // not taken.
    if (pthread_mutex_lock(&m_mutex) == 0) {
        m_count.fetch_add(1, std::memory_order_relaxed);
    }
}

bool RecursiveMutex::trylock() {
    if (pthread_mutex_trylock(&m_mutex) != 0) {
        return false;
    }
    m_count.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void RecursiveMutex::unlock() {
    // The count changes only while the mutex is held, so the next holder never sees a stale count.
    if (m_count.load(std::memory_order_relaxed) == 0) {
        // With no hold counted, an unbalanced unlock stops here and never reaches the mutex.
        return;
    }
    m_count.fetch_sub(1, std::memory_order_relaxed);
    if (pthread_mutex_unlock(&m_mutex) != 0) {
        // Not the holder: the hold it counted down belongs to someone else.
        m_count.fetch_add(1, std::memory_order_relaxed);
    }
}

// Tells only whether some thread holds the mutex, not whether the caller does.
bool RecursiveMutex::isLocked() const {
    return m_count.load(std::memory_order_relaxed) != 0;
}

RecursiveMutexGuard::RecursiveMutexGuard(RecursiveMutex* mutex) : Guard<RecursiveMutex*>(mutex) {
    m_is_enabled = true;
    if (mutex != nullptr) {
        mutex->lock();
    }
}

RecursiveMutexGuard::~RecursiveMutexGuard() {
    if (m_is_enabled && m_guarded_object != nullptr) {
        m_guarded_object->unlock();
    }
}

// After this the destructor unlocks nothing, so a scope that gave the mutex back early does not
// release it twice.
void RecursiveMutexGuard::unlockAndDisable() {
    if (m_is_enabled && m_guarded_object != nullptr) {
        m_guarded_object->unlock();
    }
    m_is_enabled = false;
}

// Locks only when disabled, so calling it twice takes no second hold.
void RecursiveMutexGuard::lockAndEnable() {
    if (!m_is_enabled && m_guarded_object != nullptr) {
        m_guarded_object->lock();
    }
    m_is_enabled = true;
}

}  // namespace vexa::templates::platform
