/*
 * Turns asset names into file contents below root_. LoadText and LoadBytes check the name before
 * handing it to ReadFile, which makes no check of its own; LoadJson goes through LoadText and so
 * inherits both the check and the extension search. Failures come back as nullopt with a log entry
 * keyed by path, while List answers a bad or unreadable folder with a silent empty list.
 */
#include "platform/content_resource_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/platform_log.h"

namespace sv {

bool ContentResourceLoader::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for "a/" the second pass starts at 2,
  // equal to the size, and finds an empty part.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

std::optional<std::string> ContentResourceLoader::ReadFile(const std::string& relative) {
  std::filesystem::path full = std::filesystem::path(root_) / relative;
  std::error_code ec;
  // Folders and missing files stop here; the error_code overload reports failure without throwing.
  if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

std::optional<std::string> ContentResourceLoader::LoadText(std::string_view path) {
  std::string p(path);
  if (!IsSafeRelativePath(p)) {
    PlatformLog::LogOnce("resources.unsafe." + p, "resources: refused the asset path \"" + p + "\"");
    return std::nullopt;
  }
  // The order decides which file wins: "a.json" is tried as "a.json.json", then "a.json.txt", then
  // the exact name.
  for (const char* ext : {".json", ".txt", ""}) {
    if (auto text = ReadFile(p + ext)) return text;
  }
  PlatformLog::LogOnce("resources.missing." + p, "resources: no text asset \"" + p + "\" under " + root_);
  return std::nullopt;
}

std::optional<std::string> ContentResourceLoader::LoadBytes(std::string_view path) {
  std::string p(path);
  if (!IsSafeRelativePath(p)) {
    PlatformLog::LogOnce("resources.unsafe." + p, "resources: refused the asset path \"" + p + "\"");
    return std::nullopt;
  }
  auto bytes = ReadFile(p);
  if (!bytes)
    PlatformLog::LogOnce("resources.missing." + p, "resources: no file \"" + p + "\" under " + root_);
  return bytes;
}

std::vector<std::string> ContentResourceLoader::List(std::string_view folder) {
  std::vector<std::string> names;
  std::string f(folder);
  // An empty folder name means root_ itself, so it bypasses the check that would refuse it.
  if (!f.empty() && !IsSafeRelativePath(f)) return names;
  std::error_code ec;
  std::filesystem::directory_iterator it(std::filesystem::path(root_) / f, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<nlohmann::json> ContentResourceLoader::LoadJson(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  // The false argument turns parse exceptions off, so bad input yields a discarded value instead.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    PlatformLog::LogOnce("resources.json." + std::string(path),
                         "resources: \"" + std::string(path) + "\" is not valid JSON");
    return std::nullopt;
  }
  return json;
}

}  // namespace sv
