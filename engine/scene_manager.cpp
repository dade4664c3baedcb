/*
 * Keeps scene entries in a list searched linearly by index or name, and records load requests. A
 * request only stores the index and a shared handle; nothing is built or destroyed here.
 */
#include "engine/scene_manager.h"

#include "engine/log.h"

namespace sv {

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  for (auto& e : entries_) {
    if (e.index == buildIndex) {
      e.name = std::move(name);
      e.build = std::move(build);
      return;
    }
  }
  entries_.push_back({buildIndex, std::move(name), std::move(build)});
}

const SceneManager::Entry* SceneManager::Find(int index) const {
  for (auto& e : entries_)
    if (e.index == index) return &e;
  return nullptr;
}

int SceneManager::IndexOf(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return e.index;
  return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
  const Entry* e = Find(buildIndex);
  return e ? e->name : std::string();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  // An unknown index, including the -1 IndexOf gives for an unknown name, returns a finished
  // operation and leaves a pending load untouched.
  if (!Find(buildIndex)) {
    SV_LOG_ERROR("scene %d is not registered", buildIndex);
    op->isDone = true;
    return op;
  }
  pending_ = buildIndex;
  op_ = op;
  op->progress = 0.9f;
  return op;
}

}  // namespace sv
