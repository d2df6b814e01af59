// A library with a thread-local variable of its own: a process that opens it and reads the variable gets a
// block of dynamic thread-local storage, which closing the library gives back.
namespace {
thread_local int tCounter = 0;
}

extern "C" __attribute__((visibility("default"))) int vexa_leak_probe_touch_tls(int step) {
    tCounter += step;
    return tCounter;
}
