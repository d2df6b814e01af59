// Leaks one block of VEXA_LEAK_BYTES bytes on purpose, after opening a library with thread-local storage,
// reading that storage and closing the library again. Run under the leak checker it must end with a report of
// exactly that block (check_leak_report.cmake checks the report).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The only place the block's address is ever stored; volatile, so the allocation is neither dropped nor kept
// in a register the leak checker would scan.
void* volatile gBlock = nullptr;

__attribute__((noinline)) void leakOneBlock() {
    gBlock = std::malloc(VEXA_LEAK_BYTES);
    if (gBlock != nullptr) {
        std::memset(gBlock, 0x5A, VEXA_LEAK_BYTES);
    }
    gBlock = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <library with thread-local storage>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto touch = reinterpret_cast<int (*)(int)>(dlsym(library, "vexa_leak_probe_touch_tls"));
    if (touch == nullptr || touch(3) != 3) {
        std::fprintf(stderr, "the library's thread-local storage could not be read\n");
        return 2;
    }
    dlclose(library);
    leakOneBlock();
    // To the unbuffered stream: the leak report ends the process in abort(), before buffers are written.
    std::fprintf(stderr, "leak probe: one block of %d bytes leaked\n", VEXA_LEAK_BYTES);
    return 0;
}
