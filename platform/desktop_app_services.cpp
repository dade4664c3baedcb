/*
 * Implements the desktop side of links and language. OpenURL validates a link, records it, and may
 * start a child process whose id goes into children_; Pump later collects the finished ones, so it
 * has to keep being called. DeviceLanguage walks the environment variables and maps the first
 * usable locale to a language name.
 */
#include "platform/desktop_app_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform_log.h"

extern char** environ;

namespace sv {

DesktopAppServices::DesktopAppServices(bool launchLinks, bool networkReachable)
    : launchLinks_(launchLinks), networkReachable_(networkReachable) {}

bool DesktopAppServices::IsAllowedLink(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.size() > 2048 || url.substr(0, kScheme.size()) != kScheme)
    return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;  // no spaces, controls or raw non-ASCII
  }
  std::string_view rest = url.substr(kScheme.size());
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, hostEnd);
  return !host.empty() && host.front() != '.' && host.front() != '-';
}

bool DesktopAppServices::OpenURL(std::string_view url) {
  std::string link(url);
  if (!IsAllowedLink(link)) {
    PlatformLog::Log("app: refused to open a link that is not a plain https link: \"" + link + "\"");
    return false;
  }
  // Recorded before the launch, so a link whose xdg-open fails to start is still listed.
  opened_.push_back(link);
  if (!launchLinks_) {
    PlatformLog::Log("app: link not opened in a headless run: " + link);
    return true;
  }
  char prog[] = "xdg-open";
  // link is an owned copy, which gives the terminated, writable string argv needs; the check has
  // already ruled out embedded NULs.
  char* argv[] = {prog, link.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    PlatformLog::Log("app: could not start xdg-open for " + link + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopAppServices::Pump(double) {
  for (size_t i = 0; i < children_.size();) {
    int status = 0;
    // WNOHANG keeps the frame from waiting. Zero means still running; a reaped child or an error
    // both drop the entry, and i stays put because the next one moves into its place.
    if (waitpid(children_[i], &status, WNOHANG) != 0) {
      children_.erase(children_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

std::string DesktopAppServices::LanguageFromLocale(std::string_view locale) {
  // "pt_BR.UTF-8" is cut to "pt_BR", then split into "pt" and "BR"; a tag without a separator
  // leaves the region empty.
  size_t end = locale.find_first_of(".@:");
  std::string_view tag = locale.substr(0, end);
  if (tag.empty() || tag == "C" || tag == "POSIX") return "";
  std::string_view lang = tag.substr(0, tag.find_first_of("_-"));
  std::string_view region = lang.size() < tag.size() ? tag.substr(lang.size() + 1) : std::string_view();
  if (lang == "zh") {
    // Only these regions choose Traditional; plain "zh" falls through to Simplified.
    if (region == "TW" || region == "HK" || region == "MO" || region == "Hant") return "Chinese_Traditional";
    return "Chinese_Simplified";
  }
  static const struct {
    const char* code;
    const char* name;
  } kNames[] = {{"en", "English"},    {"ko", "Korean"},    {"ja", "Japanese"},  {"de", "German"},
                {"fr", "French"},     {"es", "Spanish"},   {"it", "Italian"},   {"pt", "Portuguese"},
                {"ru", "Russian"},    {"nl", "Dutch"},     {"sv", "Swedish"},   {"pl", "Polish"},
                {"tr", "Turkish"},    {"ar", "Arabic"},    {"th", "Thai"},      {"vi", "Vietnamese"},
                {"id", "Indonesian"}, {"hi", "Hindi"},     {"uk", "Ukrainian"}, {"cs", "Czech"},
                {"da", "Danish"},     {"fi", "Finnish"},   {"nb", "Norwegian"}, {"el", "Greek"},
                {"he", "Hebrew"},     {"hu", "Hungarian"}, {"ro", "Romanian"},  {"ms", "Malay"}};
  for (const auto& n : kNames) {
    if (lang == n.code) return n.name;
  }
  // Not empty, so unlike "C" an unlisted language ends the search in LanguageFromEnvironment.
  return "Unknown";
}

std::string DesktopAppServices::LanguageFromEnvironment(
    const std::function<const char*(const char*)>& getenv) {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(var);
    if (!value || !*value) continue;
    // LANGUAGE is a preference list ("ko_KR:en"); its first entry decides.
    std::string name = LanguageFromLocale(value);
    if (!name.empty()) return name;
  }
  return "English";
}

std::string DesktopAppServices::DeviceLanguage() const {
  return LanguageFromEnvironment([](const char* v) { return std::getenv(v); });
}

}  // namespace sv
