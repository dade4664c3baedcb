/*
 * Holds the texts in rows with one entry per language, so the current language is a column,
 * currentIndex_, with current_ as its name. Loading replaces the whole table at once, SetLanguage
 * moves the column and tells the listeners, and Get reads a term's row at that column. Until a
 * table is loaded, Get can only return the term.
 */
#include "platform/localization.h"

#include <nlohmann/json.hpp>

#include "platform/platform_log.h"

namespace sv {

bool Localization::Load(IResourceLoader& resources) {
  auto text = resources.LoadText(kTermsPath);
  if (!text) return false;
  std::string error;
  if (!LoadFromText(*text, &error)) {
    PlatformLog::Log("localization: " + std::string(kTermsPath) + ": " + error);
    return false;
  }
  return true;
}

// Builds into local variables and moves them into the members only after the checks have passed.
// error must not be null.
bool Localization::LoadFromText(std::string_view text, std::string* error) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    *error = "not a JSON object";
    return false;
  }
  auto langs = json.value("languages", nlohmann::json());
  auto terms = json.value("terms", nlohmann::json());
  if (!langs.is_array() || langs.empty() || !terms.is_object()) {
    *error = "needs a \"languages\" list and a \"terms\" object";
    return false;
  }
  std::vector<std::string> languages;
  for (const auto& l : langs) {
    if (!l.is_string()) {
      *error = "a language name is not text";
      return false;
    }
    languages.push_back(l.get<std::string>());
  }
  std::map<std::string, std::vector<std::string>, std::less<>> table;
  for (const auto& [term, texts] : terms.items()) {
    // Each row gets one entry per language whatever the file holds, which lets Get index it
    // unchecked.
    std::vector<std::string> row(languages.size());
    if (!texts.is_array()) {
      PlatformLog::Log("localization: term \"" + term + "\" is not a list of texts; skipped");
      continue;
    }
    // A short row leaves the later languages empty: they show the term.
    for (size_t i = 0; i < row.size() && i < texts.size(); ++i) {
      if (texts[i].is_string()) row[i] = texts[i].get<std::string>();
    }
    table.emplace(term, std::move(row));
  }
  languages_ = std::move(languages);
  terms_ = std::move(table);
  // The language is kept by name, since its position may differ in the new list: "Korean" may move
  // from 1 to 2. If the name is gone, the first language takes over. Listeners are not called.
  currentIndex_ = 0;
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] == current_) currentIndex_ = i;
  }
  current_ = languages_[currentIndex_];
  return true;
}

bool Localization::SetLanguage(std::string_view name) {
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] != name) continue;
    bool changed = currentIndex_ != i;
    currentIndex_ = i;
    current_ = languages_[i];
    if (changed) {
      // Copy the ids: a listener may add or remove listeners.
      std::vector<int> ids;
      for (auto& [id, fn] : listeners_) ids.push_back(id);
      for (int id : ids) {
        auto it = listeners_.find(id);
        // An earlier listener may have removed this one.
        if (it != listeners_.end()) {
          // Run a copy, since a listener that removes itself would destroy the function while it
          // runs.
          auto fn = it->second;
          fn();
        }
      }
    }
    return true;
  }
  PlatformLog::LogOnce("localization.language." + std::string(name),
                       "localization: no language \"" + std::string(name) + "\" in the term table");
  return false;
}

std::string Localization::Get(std::string_view term) const {
  auto it = terms_.find(term);
  if (it != terms_.end() && !it->second[currentIndex_].empty()) return it->second[currentIndex_];
  std::string t(term);
  PlatformLog::LogOnce("localization.term." + current_ + "." + t,
                       "localization: no " + current_ + " text for term \"" + t + "\"");
  return t;
}

// True also when the current language's text is empty, where Get returns the term.
bool Localization::Has(std::string_view term) const {
  return terms_.find(term) != terms_.end();
}

int Localization::AddChangeListener(std::function<void()> listener) {
  int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void Localization::RemoveChangeListener(int id) {
  listeners_.erase(id);
}

}  // namespace sv
