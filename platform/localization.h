// Localization: the term table of the game's texts in five languages and the current language.
//
// The table is one JSON text asset ("localization/terms"): {"languages": [names...], "terms":
// {"Term": [one text per language, in the order of "languages"]}}. Get returns the current
// language's text; a missing term (or an empty text) shows the term itself and is logged once.
// Listeners hear every change of the current language; they may add or remove listeners.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"

namespace sv {

class Localization {
 public:
  static constexpr const char* kTermsPath = "localization/terms";

  // False (logged) when the asset is missing or malformed; the table is then left as it was.
  bool Load(IResourceLoader& resources);
  bool LoadFromText(std::string_view json, std::string* error);

  const std::vector<std::string>& Languages() const { return languages_; }
  const std::string& CurrentLanguage() const { return current_; }
  // False (logged) for a language the table does not have; the current language then stays.
  bool SetLanguage(std::string_view name);

  std::string Get(std::string_view term) const;
  bool Has(std::string_view term) const;

  int AddChangeListener(std::function<void()> listener);
  void RemoveChangeListener(int id);

 private:
  std::vector<std::string> languages_ = {"English", "Korean", "Japanese", "Chinese_Simplified",
                                         "Chinese_Traditional"};
  std::map<std::string, std::vector<std::string>, std::less<>> terms_;
  std::string current_ = "English";
  size_t currentIndex_ = 0;
  std::map<int, std::function<void()>> listeners_;
  int nextListener_ = 1;
};

}  // namespace sv
