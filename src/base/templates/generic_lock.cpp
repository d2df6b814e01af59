#include "templates/generic_lock.h"

namespace vexa::templates::patterns {

namespace {
constexpr const char* kAlreadyLocked = "GenericLock object got lock but is already marked as locked";
constexpr const char* kNotHeld = "GenericLock::leave() called with lock not held";
}  // namespace

void GenericLock::enter() {
    // A failed acquire leaves the mutex to whoever holds it: this thread did not get it, so it must not
    // give it back.
    if (!acquire()) {
        throw std::logic_error(kAlreadyLocked);
    }
    if (m_locked) {
        // The mutex let this thread in a second time (a foreign recursive mutex): give back this hold only.
        release();
        throw std::logic_error(kAlreadyLocked);
    }
    m_locked = true;
}

bool GenericLock::try_enter(unsigned int timeout) {
    if (!try_acquire(timeout)) {
        return false;
    }
    if (m_locked) {
        release();
        throw std::logic_error(kAlreadyLocked);
    }
    m_locked = true;
    return true;
}

void GenericLock::leave() {
    if (!m_locked) {
        throw std::logic_error(kNotHeld);
    }
    m_locked = false;
    release();
}

GenericLockGuard::GenericLockGuard(GenericLock* lock, bool ownsLock)
    : Guard<GenericLock*>(lock), m_ownsLock(ownsLock) {
    m_is_enabled = true;
    if (lock != nullptr) {
        try {
            lock->enter();
        } catch (...) {
            if (m_ownsLock) {
                delete lock;
            }
            throw;
        }
    }
}

GenericLockGuard::~GenericLockGuard() {
    GenericLock* lock = m_guarded_object;
    if (m_is_enabled && lock != nullptr) {
        try {
            lock->leave();
        } catch (const std::logic_error&) {
            // The lock was already left through the lock itself; nothing is held any more.
        }
    }
    if (m_ownsLock && lock != nullptr) {
        delete lock;
    }
}

}  // namespace vexa::templates::patterns
