// Fg_Log: the log writer that the configuration-file reader and writer accept. A log made with a file name
// appends to that file (a configuration load makes one on $VEXA_CONFIG_LOG when it is set and not empty, to
// name the keys it could not apply); a log without one writes nothing.
#pragma once

#include <cstdio>

class Fg_Log {
  public:
    explicit Fg_Log(const char* filename = nullptr);
    Fg_Log(const Fg_Log&) = delete;
    Fg_Log& operator=(const Fg_Log&) = delete;
    ~Fg_Log();

    void OpenLogFile(const char* filename);
    void CloseLogFile();
    void UsrDbg(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Func(const char* text);
    void Info(const char* text);
    void Info(const char* text, int value);
    void Error(const char* text);
    void ErrorInt(const char* text, const char* detail, int value);
    void ErrorDouble(const char* text, const char* detail, double value);
    void WriteWelcome();

  private:
    void GetTimestamp(char* buffer, size_t size);

    FILE* mHandleToFile = nullptr;
    [[maybe_unused]] int mLogLevel = 0;
};
