// What a kind's builder makes of an applet's declaration and design and the applet's row points into (its
// numbers, lists and catalogue): made once per call and kept for as long as the library is loaded.
#pragma once

#include <deque>
#include <mutex>
#include <utility>

namespace vexa::engine {

// A T made from `args`, kept in place (neither copied nor moved) until the library is unloaded; every call
// makes a new one and leaves the earlier ones where they are.
template <typename T, typename... Args>
const T& keepTables(Args&&... args) {
    static std::mutex mutex;
    static std::deque<T> kept;
    const std::lock_guard lock(mutex);
    return kept.emplace_back(std::forward<Args>(args)...);
}

}  // namespace vexa::engine
