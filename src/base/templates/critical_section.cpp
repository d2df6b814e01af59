#include "templates/critical_section.h"

namespace vexa::templates::platform {

CriticalSection::CriticalSection() : m_foreignLock(false), m_lock(&m_cs) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK);
    pthread_mutex_init(&m_cs, &attr);
    pthread_mutexattr_destroy(&attr);
}

CriticalSection::CriticalSection(pthread_mutex_t* foreignLock)
    : m_foreignLock(true), m_cs(), m_lock(foreignLock) {}

CriticalSection::~CriticalSection() {
    // A lock destroyed while held gives its mutex back first; a held mutex must not be destroyed.
    if (isMarkedLocked()) {
        clearMark();
        release();
    }
    if (!m_foreignLock) {
        pthread_mutex_destroy(m_lock);
    }
}

bool CriticalSection::try_acquire(unsigned int) {
    return m_lock != nullptr && pthread_mutex_trylock(m_lock) == 0;
}

CriticalSectionGuard::CriticalSectionGuard(pthread_mutex_t* foreignLock)
    : GenericLockGuard(new CriticalSection(foreignLock), true) {}

}  // namespace vexa::templates::platform
