// SceneManager: scenes registered by build index and name, each built by a function that creates its
// objects. Loading is asynchronous: the switch happens at the end of the frame in which it was asked
// for; then every object not kept with DontDestroyOnLoad is destroyed, the new scene is built, and
// all its components wake before any of them starts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sv {

class Engine;

struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  void Register(int buildIndex, std::string name, Builder build);
  bool Has(int buildIndex) const { return Find(buildIndex) != nullptr; }
  int IndexOf(const std::string& name) const;
  std::string NameOf(int buildIndex) const;

  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    return LoadSceneAsync(IndexOf(name));
  }
  void LoadScene(int buildIndex) { LoadSceneAsync(buildIndex); }

  int activeIndex() const { return active_; }
  std::string activeName() const { return NameOf(active_); }
  bool loadPending() const { return pending_ >= 0; }

  // Called after a scene has been built and woken, before its components start.
  void AddLoadedListener(std::function<void(int)> fn) { listeners_.push_back(std::move(fn)); }

 private:
  friend class Engine;
  struct Entry {
    int index;
    std::string name;
    Builder build;
  };
  const Entry* Find(int index) const;
  std::vector<Entry> entries_;
  std::vector<std::function<void(int)>> listeners_;
  int active_ = -1;
  int pending_ = -1;
  std::shared_ptr<AsyncOperation> op_;
};

}  // namespace sv
