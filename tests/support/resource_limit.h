// A soft resource limit of the process (setrlimit) lowered for the life of the object and put back after.
#pragma once

#include <sys/resource.h>

namespace vexa::test {

class ResourceLimit {
  public:
    ResourceLimit(int resource, rlim_t soft) : resource_(resource) {
        if (::getrlimit(resource_, &old_) != 0)
            return;
        rlimit limit = old_;
        limit.rlim_cur = soft;
        ok_ = ::setrlimit(resource_, &limit) == 0;
    }
    ~ResourceLimit() {
        if (ok_)
            ::setrlimit(resource_, &old_);
    }
    ResourceLimit(const ResourceLimit&) = delete;
    ResourceLimit& operator=(const ResourceLimit&) = delete;
    // The limit is in force.
    bool ok() const { return ok_; }

  private:
    int resource_;
    rlimit old_{};
    bool ok_ = false;
};

}  // namespace vexa::test
