/*
 * Checks the lock wrappers and the property store through their public calls. freeForOtherThread
 * probes a lock from a new thread, so its answer is another thread's view, and logicErrorText
 * turns a thrown std::logic_error into its message, so expected misuse can be compared as text.
 * The CriticalSection cases pin down that misuse by the holder raises without dropping the hold,
 * while guard ends and destruction never raise. The RecursiveMutex cases check the hold count
 * alone and under two contending threads. The PropertiesFile cases check section keys, case
 * folding, and that a flag change affects only keys set afterwards.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "templates/critical_section.h"
#include "templates/properties_file.h"
#include "templates/recursive_mutex.h"

using vexa::templates::patterns::GenericLock;
using vexa::templates::platform::CriticalSection;
using vexa::templates::platform::CriticalSectionGuard;
using vexa::templates::platform::PropertiesFile;
using vexa::templates::platform::RecursiveMutex;
using vexa::templates::platform::RecursiveMutexGuard;

namespace {

// Whether another thread could take the lock right now (it gives it back at once).
bool freeForOtherThread(GenericLock& lock) {
    // std::launch::async forces a separate thread, and get() waits for its answer; the cases that
    // expect false rely on try_enter returning at once while the lock is held, despite the
    // Infinite argument.
    return std::async(std::launch::async,
                      [&] {
                          const bool got = lock.try_enter(GenericLock::Infinite);
                          if (got) {
                              lock.leave();
                          }
                          return got;
                      })
        .get();
}

std::string logicErrorText(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    // Empty when f returns normally; exceptions of other types pass through to the test.
    return "";
}

TEST(CriticalSectionTest, SecondEnterByHolderRaisesAndKeepsTheOuterHold) {
    CriticalSection cs;
    {
        CriticalSectionGuard guard(&cs);
        EXPECT_EQ(logicErrorText([&] { cs.enter(); }),
                  "GenericLock object got lock but is already marked as locked");
        // The failed inner enter must not have given back the outer guard's mutex.
        EXPECT_FALSE(freeForOtherThread(cs));
        // The inner guard's constructor throws, so its destructor never runs and the outer hold
        // stays in place.
        EXPECT_EQ(logicErrorText([&] { CriticalSectionGuard inner(&cs); }),
                  "GenericLock object got lock but is already marked as locked");
        EXPECT_FALSE(freeForOtherThread(cs));
    }
    EXPECT_TRUE(freeForOtherThread(cs));
}

TEST(CriticalSectionTest, TryEnterAnswersAtOnce) {
    CriticalSection cs;
    EXPECT_TRUE(freeForOtherThread(cs));
    cs.enter();
    EXPECT_FALSE(freeForOtherThread(cs));
    cs.leave();
    EXPECT_TRUE(freeForOtherThread(cs));
}

TEST(CriticalSectionTest, LeaveWithoutHoldRaisesButAGuardEndNeverDoes) {
    CriticalSection cs;
    EXPECT_EQ(logicErrorText([&] { cs.leave(); }), "GenericLock::leave() called with lock not held");
    // A guard ending after a manual leave must not throw, and the lock is free afterwards.
    EXPECT_NO_THROW({
        CriticalSectionGuard guard(&cs);
        cs.leave();
    });
    EXPECT_TRUE(freeForOtherThread(cs));
}

TEST(CriticalSectionTest, DestroyingAHeldLockDoesNotRaise) {
    auto cs = std::make_unique<CriticalSection>();
    cs->enter();
    EXPECT_NO_THROW(cs.reset());
}

TEST(CriticalSectionTest, ForeignMutexIsGuardedAndLeftAlive) {
    // The guard is given a raw pthread mutex it does not own.
    pthread_mutex_t foreign = PTHREAD_MUTEX_INITIALIZER;
    auto otherCanLock = [&] {
        return std::async(std::launch::async,
                          [&] {
                              const bool got = pthread_mutex_trylock(&foreign) == 0;
                              if (got) {
                                  pthread_mutex_unlock(&foreign);
                              }
                              return got;
                          })
            .get();
    };
    {
        CriticalSectionGuard guard(&foreign);
        EXPECT_FALSE(otherCanLock());
    }
    EXPECT_TRUE(otherCanLock());
    // Destroying succeeds only on an unlocked mutex, so this shows the guard released it and left
    // it to its owner.
    EXPECT_EQ(pthread_mutex_destroy(&foreign), 0);
}

TEST(RecursiveMutexTest, CountsHoldsOfOneThread) {
    RecursiveMutex m;
    EXPECT_FALSE(m.isLocked());
    {
        RecursiveMutexGuard outer(&m);
        RecursiveMutexGuard inner(&m);
        EXPECT_TRUE(m.isLocked());
        EXPECT_EQ(m.holdCount(), 2u);
        EXPECT_FALSE(std::async(std::launch::async, [&] { return m.trylock(); }).get());
        // Drops one of the two holds (2 to 1); lockAndEnable retakes it, so both guards end the
        // scope holding and the mutex is free afterwards.
        inner.unlockAndDisable();
        EXPECT_TRUE(m.isLocked());
        EXPECT_EQ(m.holdCount(), 1u);
        inner.lockAndEnable();
    }
    EXPECT_FALSE(m.isLocked());
}

TEST(RecursiveMutexTest, CountStaysExactUnderContention) {
    RecursiveMutex m;
    constexpr int kRounds = 20000;
    // Plain, non-atomic variables: they are written only under the guard and read after the joins,
    // so the totals are exact only if the mutex keeps the other thread out.
    int shared = 0;
    bool countSeenWrong = false;
    auto worker = [&] {
        for (int i = 0; i < kRounds; ++i) {
            RecursiveMutexGuard g(&m);
            // The previous holder counted its hold down before it let this thread in.
            if (m.holdCount() != 1) {
                countSeenWrong = true;
            }
            ++shared;
        }
    };
    std::thread a(worker);
    std::thread b(worker);
    a.join();
    b.join();
    EXPECT_EQ(shared, 2 * kRounds);
    EXPECT_FALSE(countSeenWrong);
    EXPECT_FALSE(m.isLocked());
}

TEST(PropertiesFileTest, SectionsAndCaseFolding) {
    PropertiesFile store(true, false);
    EXPECT_TRUE(store.setProperty("abc::Gain", "On"));
    EXPECT_TRUE(store.setProperty("abcd::Offset", "1"));
    bool found = false;
    // The key was stored as abc::Gain; with folding on, any letter case of section and name finds
    // it.
    EXPECT_EQ(store.property("Abc::gain", &found), "On");
    EXPECT_TRUE(found);
    EXPECT_EQ(store.property("ABC::GAIN"), "On");
    // Names come back folded to upper case; ab does not match abc as a prefix, and abcd is its own
    // section.
    EXPECT_EQ(store.getSectionPropertyNames("abc"), PropertiesFile::StringSet({"GAIN"}));
    EXPECT_TRUE(store.getSectionPropertyNames("ab").empty());
    EXPECT_EQ(store.property("abc::Missing", &found), "");
    EXPECT_FALSE(found);

    struct Refused {
        const char* key;
    };
    // Keys with an empty section, an empty name, no separator, or nothing at all are refused and
    // never stored.
    for (const Refused& r : {Refused{"::Gain"}, Refused{"abc::"}, Refused{"abcGain"}, Refused{""}}) {
        SCOPED_TRACE(r.key);
        EXPECT_FALSE(store.setProperty(r.key, "x"));
        EXPECT_EQ(store.property(r.key), "");
    }
    EXPECT_FALSE(PropertiesFile(false, true).setProperty("", "x"));
}

TEST(PropertiesFileTest, FlagsChangeOnlyLaterKeys) {
    PropertiesFile store(true, false);
    store.setProperty("Sec::Name", "folded");
    store.setFlags(true, true);
    store.setProperty("Sec::Name", "kept");
    // The first entry was folded to SEC::NAME before the flags changed and keeps that spelling;
    // the second is stored as written, so a lowercase lookup matches neither.
    EXPECT_EQ(store.property("SEC::NAME"), "folded");
    EXPECT_EQ(store.property("Sec::Name"), "kept");
    EXPECT_EQ(store.property("sec::name"), "");
    EXPECT_EQ(store.getSectionPropertyNames("Sec"), PropertiesFile::StringSet({"Name"}));

    PropertiesFile flat(false, true);
    EXPECT_TRUE(flat.setProperty("plainKey", "v"));
    EXPECT_EQ(flat.property("plainKey"), "v");
    // A flat key belongs to no section, so asking for it as a section yields nothing.
    EXPECT_TRUE(flat.getSectionPropertyNames("plainKey").empty());
}

}  // namespace
