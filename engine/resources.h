// IResourceLoader: how the engine and the game read authored text assets ("NewMapData/Stage/17"
// -> content/NewMapData/Stage/17.json). The platform layer implements it; nothing else touches files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

class IResourceLoader {
 public:
  virtual ~IResourceLoader() = default;
  // The text of the asset at `path` (relative to the content root, with or without its extension),
  // or nullopt when it is missing or unreadable (logged once by the implementation).
  virtual std::optional<std::string> LoadText(std::string_view path) = 0;
  // Raw bytes of a file below the content root (art, fonts); nullopt when missing.
  virtual std::optional<std::string> LoadBytes(std::string_view path) = 0;
  // Names of the files directly below a content folder, sorted; empty when the folder is missing.
  virtual std::vector<std::string> List(std::string_view folder) = 0;
};

}  // namespace sv
