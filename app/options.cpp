/*
 * Turns the command line into AppOptions. ParseOptions walks the arguments once, fetching values
 * through need and checking numbers with ParseInt; on the first error it fills in the message and
 * returns false, leaving the options read so far in place. When an option is repeated, the last
 * value stands.
 */
#include "app/options.h"

#include <cstdlib>
#include <cstring>

namespace sv {

const char* UsageText() {
  return "usage: sugarvolley [--headless] [--script FILE|-] [--sandbox NAME]\n"
         "                   [--autoplay MODE [--stage N] [--turns N] [--balls N] [--boss-hp N]] [--seed N]\n"
         "                   [--data-dir DIR] [--content DIR] [--dev]\n";
}

// A variable that is unset or empty is passed over; with neither, the result is relative to the
// working directory.
std::string DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/sugarvolley";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/sugarvolley";
  return ".sugarvolley";
}

// The text must be a number to its end: 12x stops at the x and fails. On overflow strtoll returns
// the nearest limit of long long, which lies outside the ranges used here, so such input fails the
// range test.
static bool ParseInt(const char* s, long long lo, long long hi, long long* out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 10);
  if (*end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool ParseOptions(int argc, char** argv, AppOptions* o, std::string* error) {
  // i is a reference, so taking the value also moves the loop past it. The value is taken as it
  // stands, even when it starts with dashes.
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      *error = std::string(flag) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    long long n = 0;
    if (!std::strcmp(a, "--headless")) {
      o->headless = true;
    } else if (!std::strcmp(a, "--dev")) {
      o->dev = true;
    } else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      o->help = true;
    } else if (!std::strcmp(a, "--script")) {
      const char* v = need(i, a);
      if (!v) return false;
      o->script = v;
    } else if (!std::strcmp(a, "--sandbox")) {
      const char* v = need(i, a);
      if (!v) return false;
      o->sandbox = v;
    } else if (!std::strcmp(a, "--autoplay")) {
      const char* v = need(i, a);
      if (!v) return false;
      o->autoplay = v;
    } else if (!std::strcmp(a, "--data-dir")) {
      const char* v = need(i, a);
      if (!v) return false;
      o->dataDir = v;
    } else if (!std::strcmp(a, "--content")) {
      const char* v = need(i, a);
      if (!v) return false;
      o->contentDir = v;
    } else if (!std::strcmp(a, "--seed") || !std::strcmp(a, "--stage") || !std::strcmp(a, "--turns") ||
               !std::strcmp(a, "--balls") || !std::strcmp(a, "--boss-hp")) {
      const char* v = need(i, a);
      if (!v) return false;
      bool isSeed = !std::strcmp(a, "--seed");
      // Only the seed may be 0; the other numbers run from 1 to 1000000, so the casts to int below
      // lose nothing.
      if (!ParseInt(v, isSeed ? 0 : 1, isSeed ? (1LL << 62) : 1000000, &n)) {
        *error = std::string(a) + ": not a valid number: " + v;
        return false;
      }
      if (isSeed)
        o->seed = static_cast<uint64_t>(n);
      else if (!std::strcmp(a, "--stage"))
        o->stage = static_cast<int>(n);
      else if (!std::strcmp(a, "--balls"))
        o->balls = static_cast<int>(n);
      else if (!std::strcmp(a, "--boss-hp"))
        o->bossHp = static_cast<int>(n);
      else
        o->turns = static_cast<int>(n);
    } else {
      *error = std::string("unknown option: ") + a;
      return false;
    }
  }
  if (o->dataDir.empty()) o->dataDir = DefaultDataDir();
  return true;
}

}  // namespace sv
