/*
 * Formats messages, drops those below the minimum level and writes the rest to stderr, and also to
 * a capture string when one is set.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <set>

namespace sv {
namespace {
LogLevel g_min = LogLevel::kInfo;
// Not owned; the string must outlive its use here, and null turns capture off.
std::string* g_capture = nullptr;
// The std::less<> comparison lets LogOnce search by string_view without building a string.
std::set<std::string, std::less<>>& OnceKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::kDebug:
      return "debug";
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarn:
      return "warning";
    case LogLevel::kError:
      return "error";
  }
  return "";
}
void Write(LogLevel level, const char* fmt, va_list ap) {
  if (level < g_min) return;
  // vsnprintf cuts longer messages to 2047 characters.
  char buf[2048];
  vsnprintf(buf, sizeof buf, fmt, ap);
  if (g_capture) {
    g_capture->append(Prefix(level)).append(": ").append(buf).append("\n");
  }
  std::fprintf(stderr, "%s: %s\n", Prefix(level), buf);
}
}  // namespace

void Log(LogLevel level, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Write(level, fmt, ap);
  va_end(ap);
}

bool LogOnce(LogLevel level, std::string_view key, const char* fmt, ...) {
  auto& keys = OnceKeys();
  if (keys.find(key) != keys.end()) return false;
  // Recorded before the level test in Write, so a filtered message also uses up its key.
  keys.emplace(key);
  va_list ap;
  va_start(ap, fmt);
  Write(level, fmt, ap);
  va_end(ap);
  return true;
}

void SetLogLevel(LogLevel min) {
  g_min = min;
}
void ResetLogOnce() {
  OnceKeys().clear();
}
void SetLogCapture(std::string* sink) {
  g_capture = sink;
}

}  // namespace sv
