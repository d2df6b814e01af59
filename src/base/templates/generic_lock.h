// Lock patterns: an abstract lock that remembers whether it is held and reports misuse, a scope guard, and a
// scope guard that enters and leaves such a lock.
#pragma once

#include <stdexcept>

namespace vexa::templates::patterns {

class GenericLock {
  public:
    // Kept for the interface; no operation waits with it.
    static constexpr unsigned int Infinite = 4294967295u;

    GenericLock() = default;
    GenericLock(const GenericLock&) = delete;
    GenericLock& operator=(const GenericLock&) = delete;
    // Never raises: a lock destroyed while marked as held is left to the derived class, which gives its
    // mutex back before destroying it.
    virtual ~GenericLock() = default;

    // Takes the lock. Raises std::logic_error when the lock cannot be taken (an error-checking mutex that
    // this thread already holds) or is already marked as held; the holder keeps the mutex in both cases.
    void enter() {
        // A failed acquire leaves the mutex to whoever holds it: this thread did not get it, so it must not
        // give it back.
        if (!acquire())
            alreadyLocked();
        if (m_locked) {
            // The mutex let this thread in a second time (a foreign recursive mutex): give back this hold
            // only.
            release();
            alreadyLocked();
        }
        m_locked = true;
    }
    // Tries to take the lock; false when it is taken elsewhere. Raises like enter when the lock was got but
    // is already marked as held.
    bool try_enter(unsigned int timeout);
    // Gives the lock back. Raises std::logic_error when it is not held.
    void leave() {
        if (!m_locked)
            notHeld();
        m_locked = false;
        release();
    }

  protected:
    // True when the lock was taken.
    virtual bool acquire() = 0;
    virtual bool try_acquire(unsigned int timeout) = 0;
    virtual void release() = 0;

    bool isMarkedLocked() const { return m_locked; }
    void clearMark() { m_locked = false; }

  private:
    [[noreturn]] static void alreadyLocked();
    [[noreturn]] static void notHeld();

    bool m_locked = false;
};

template <typename T>
class Guard {
  public:
    explicit Guard(T guarded) : m_guarded_object(guarded) {}
    virtual ~Guard() = default;

    void setEnabled(bool enabled) { m_is_enabled = enabled; }

  protected:
    T getGuardedObject() const { return m_guarded_object; }
    bool isEnabled() const { return m_is_enabled; }

    T m_guarded_object;
    bool m_is_enabled = false;
};

// Enters the lock on construction and leaves it on destruction (unless disabled). With ownsLock the guard
// deletes the lock object at its end. The destructor never raises: leaving a lock that is no longer held
// is ignored there.
class GenericLockGuard : public Guard<GenericLock*> {
  public:
    GenericLockGuard(GenericLock* lock, bool ownsLock) : Guard<GenericLock*>(lock), m_ownsLock(ownsLock) {
        m_is_enabled = true;
        if (lock != nullptr) {
            if (m_ownsLock)
                enterOwned(lock);
            else
                lock->enter();
        }
    }
    GenericLockGuard(const GenericLockGuard&) = delete;
    GenericLockGuard& operator=(const GenericLockGuard&) = delete;
    ~GenericLockGuard() override {
        GenericLock* lock = m_guarded_object;
        if (m_is_enabled && lock != nullptr) {
            try {
                lock->leave();
            } catch (const std::logic_error&) {
                // The lock was already left through the lock itself; nothing is held any more.
            }
        }
        if (m_ownsLock && lock != nullptr)
            delete lock;
    }

  private:
    // Enters a lock the guard owns; the lock is deleted when it cannot be entered.
    static void enterOwned(GenericLock* lock);

    GenericLockGuard() = delete;
    const bool m_ownsLock;
};

}  // namespace vexa::templates::patterns
