/*
 * Writes a plain-text log for the configuration-file reader. A Fg_Log constructed with a file name
 * appends to that file. Every writer returns at once when no file is open, so a log made with null
 * or an empty name writes nothing. Each writer flushes after its line, so the file is complete
 * even if the process stops before the destructor closes it. Func and the one-argument Info write
 * nothing at all.
 */
#include "fg_log.h"

#include <cstdarg>
#include <ctime>

namespace {
constexpr const char* kDashLine =
    "-------------------------------------------------------------------------\n";
}

// A null name leaves the log without a file, and OpenLogFile refuses an empty one the same way.
Fg_Log::Fg_Log(const char* filename) {
    if (filename != nullptr) {
        OpenLogFile(filename);
    }
}

Fg_Log::~Fg_Log() {
    CloseLogFile();
}

// Appends to the file; a name that is empty or cannot be opened leaves the log without a file.
void Fg_Log::OpenLogFile(const char* filename) {
    // Closing first lets OpenLogFile be called again on an open log without leaking the earlier
    // handle.
    CloseLogFile();
    if (filename != nullptr && *filename != '\0')
        mHandleToFile = std::fopen(filename, "a");
}

void Fg_Log::CloseLogFile() {
    if (mHandleToFile != nullptr) {
        std::fflush(mHandleToFile);
        std::fclose(mHandleToFile);
        mHandleToFile = nullptr;
    }
}

void Fg_Log::GetTimestamp(char* buffer, size_t size) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    // The reentrant forms share no static buffer between logs. asctime_r's text already ends in a
    // newline, so WriteWelcome puts the dash line straight after it. A failure leaves an empty
    // timestamp instead of garbage.
    if (localtime_r(&now, &local) != nullptr && asctime_r(&local, text) != nullptr) {
        std::snprintf(buffer, size, "%s", text);
    } else if (size > 0) {
        buffer[0] = '\0';
    }
}

void Fg_Log::UsrDbg(const char* format, ...) {
    if (mHandleToFile == nullptr || format == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(mHandleToFile, format, args);
    va_end(args);
    std::fflush(mHandleToFile);
}

void Fg_Log::Func(const char*) {}

void Fg_Log::Info(const char*) {}

void Fg_Log::Info(const char* text, int value) {
    if (mHandleToFile == nullptr) {
        return;
    }
    std::fprintf(mHandleToFile, "quillonIV::Info >> %s >> %d;\n", text != nullptr ? text : "", value);
    std::fflush(mHandleToFile);
}

void Fg_Log::Error(const char* text) {
    if (mHandleToFile == nullptr) {
        return;
    }
    std::fprintf(mHandleToFile, "quillonIV::Error >> %s;\n", text != nullptr ? text : "");
    std::fflush(mHandleToFile);
}

void Fg_Log::ErrorInt(const char* text, const char* detail, int value) {
    if (mHandleToFile == nullptr) {
        return;
    }
    std::fprintf(mHandleToFile, "quillonIV::Error >> %s >> %s >> %d;\n", text != nullptr ? text : "",
                 detail != nullptr ? detail : "", value);
    std::fflush(mHandleToFile);
}

void Fg_Log::ErrorDouble(const char* text, const char* detail, double value) {
    if (mHandleToFile == nullptr) {
        return;
    }
    char number[32];
    // Twelve significant digits are used, so 0.1 prints as 0.1 and not as the 0.10000000000000001
    // that seventeen digits would give.
    std::snprintf(number, sizeof number, "%.*g", 12, value);
    std::fprintf(mHandleToFile, "quillonIV::Error >> %s >> %s >> %s;\n", text != nullptr ? text : "",
                 detail != nullptr ? detail : "", number);
    std::fflush(mHandleToFile);
}

void Fg_Log::WriteWelcome() {
    if (mHandleToFile == nullptr) {
        return;
    }
    char timestamp[32];
    GetTimestamp(timestamp, sizeof timestamp);
    std::fputs(kDashLine, mHandleToFile);
    std::fputs("Frame grabber applet library, configuration file access\n", mHandleToFile);
    std::fputs("Contents: Log details for quillon Dll\n", mHandleToFile);
    std::fputs(timestamp, mHandleToFile);
    std::fputs(kDashLine, mHandleToFile);
    std::fflush(mHandleToFile);
}
