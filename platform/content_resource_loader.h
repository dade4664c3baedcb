// ContentResourceLoader: the desktop IResourceLoader, reading authored assets below one content
// folder. "NewMapData/Stage/17" finds content/NewMapData/Stage/17.json (or .txt, or the exact name).
// A path that is absolute or climbs out of the folder ("..") is refused, so no asset name can reach
// another file. Missing assets are logged once per path.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/resources.h"

namespace sv {

class ContentResourceLoader : public IResourceLoader {
 public:
  explicit ContentResourceLoader(std::string contentDir) : root_(std::move(contentDir)) {}

  std::optional<std::string> LoadText(std::string_view path) override;
  std::optional<std::string> LoadBytes(std::string_view path) override;
  std::vector<std::string> List(std::string_view folder) override;

  // The text asset parsed as JSON; nullopt (logged once) when missing or not valid JSON.
  std::optional<nlohmann::json> LoadJson(std::string_view path);

  const std::string& Root() const { return root_; }
  // True for a relative path of plain names: no "..", ".", empty parts, backslashes or NULs.
  static bool IsSafeRelativePath(std::string_view path);

 private:
  std::optional<std::string> ReadFile(const std::string& relative);
  std::string root_;
};

}  // namespace sv
