/*
 * Holds the lock patterns' out-of-line parts: the misuse reports, try_enter, and entry to a lock
 * that the guard owns. enterOwned deletes that lock when entering throws, so a guard whose
 * constructor fails leaks no lock object.
 */
#include "templates/generic_lock.h"

namespace vexa::templates::patterns {

namespace {
constexpr const char* kAlreadyLocked = "GenericLock object got lock but is already marked as locked";
constexpr const char* kNotHeld = "GenericLock::leave() called with lock not held";
}  // namespace

void GenericLock::alreadyLocked() {
    throw std::logic_error(kAlreadyLocked);
}

void GenericLock::notHeld() {
    throw std::logic_error(kNotHeld);
}

bool GenericLock::try_enter(unsigned int timeout) {
    if (!try_acquire(timeout)) {
        return false;
    }
    if (m_locked) {
        // Gives back only the hold just taken, so the earlier holder keeps the lock.
        release();
        throw std::logic_error(kAlreadyLocked);
    }
    m_locked = true;
    return true;
}

void GenericLockGuard::enterOwned(GenericLock* lock) {
    try {
        lock->enter();
    } catch (...) {
        delete lock;
        throw;
    }
}

}  // namespace vexa::templates::patterns
