// Log: diagnostics to standard error, never to standard output (the scenario runner owns stdout).
// LogOnce* prints a given key's message only the first time, for faults that would repeat every frame.
#pragma once

#include <string>
#include <string_view>

namespace sv {

enum class LogLevel { kDebug, kInfo, kWarn, kError };

// printf-style. Thread-agnostic: the engine runs on one thread.
void Log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Returns true when this key had not been logged before (and logs it).
bool LogOnce(LogLevel level, std::string_view key, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
void SetLogLevel(LogLevel min);
// Forgets the keys of LogOnce (each test starts fresh).
void ResetLogOnce();
// Tests can capture what was logged.
void SetLogCapture(std::string* sink);

}  // namespace sv

#define SV_LOG_DEBUG(...) ::sv::Log(::sv::LogLevel::kDebug, __VA_ARGS__)
#define SV_LOG_INFO(...) ::sv::Log(::sv::LogLevel::kInfo, __VA_ARGS__)
#define SV_LOG_WARN(...) ::sv::Log(::sv::LogLevel::kWarn, __VA_ARGS__)
#define SV_LOG_ERROR(...) ::sv::Log(::sv::LogLevel::kError, __VA_ARGS__)
