/*
 * Holds timers in two maps sorted by due tick, one per clock, and coroutines in a list. RunFixed
 * and RunFrame each run the due timers first, then collect the coroutines whose wait is over and
 * advance them. Stopping a coroutine only marks it dead; Reap frees it at the end of a pass, so
 * pointers collected during the pass stay valid.
 */
#include "engine/scheduler.h"

#include <vector>

namespace sv {

void Scheduler::Invoke(Component* owner, std::string name, Ticks delay, Ticks interval, bool realtime,
                       std::function<void()> fn) {
  if (delay < 0) delay = 0;
  Ticks now = realtime ? time_->realTicks() : time_->ScheduleNow();
  auto& q = realtime ? realTimers_ : gameTimers_;
  // The sequence number breaks ties: entries due at the same tick run in the order they were
  // queued.
  q.emplace(Key{now + delay, seq_++}, Timer{owner, std::move(name), interval, realtime, std::move(fn)});
}

void Scheduler::Cancel(Component* owner, std::string_view name) {
  for (auto* q : {&gameTimers_, &realTimers_}) {
    for (auto it = q->begin(); it != q->end();) {
      if (it->second.owner == owner && (name.empty() || it->second.name == name)) {
        it = q->erase(it);
      } else {
        ++it;
      }
    }
  }
  // A timer being run has been taken out of its map, so the loops above cannot find it. The flag
  // stops RunTimers from putting it back.
  if (running_ && running_->owner == owner && (name.empty() || running_->name == name))
    runningCancelled_ = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
  for (auto* q : {&gameTimers_, &realTimers_})
    for (auto& [k, t] : *q)
      if (t.owner == owner && (name.empty() || t.name == name)) return true;
  return false;
}

void Scheduler::RunTimers(std::multimap<Key, Timer>& q, Ticks now) {
  while (!q.empty() && q.begin()->first.first <= now) {
    // Extracting the node first lets the callback add or cancel timers without invalidating the
    // one being run.
    auto node = q.extract(q.begin());
    Timer& t = node.mapped();
    Ticks due = node.key().first;
    running_ = &t;
    runningCancelled_ = false;
    t.fn();
    running_ = nullptr;
    if (t.interval > 0 && !runningCancelled_) {
      // Counts from the due time, not from now, so lateness does not build up: an entry due at
      // 100000 with interval 40000 that runs at 116000 is next due at 140000. Missed repeats are
      // caught up by this same loop.
      node.key() = Key{due + t.interval, seq_++};
      q.insert(std::move(node));
    }
  }
}

CoroutineId Scheduler::Start(Component* owner, CoroutineFn fn) {
  auto c = std::make_unique<Co>();
  c->owner = owner;
  c->id = nextCo_++;
  c->fn = std::move(fn);
  Co* raw = c.get();
  cos_.push_back(std::move(c));
  // The first step runs inside Start, so the coroutine may have finished before its id is
  // returned. It is already in the list, so StopAll from that step finds it.
  Advance(*raw);
  return raw->id;
}

void Scheduler::Advance(Co& c) {
  if (c.dead) return;
  Yield y = c.fn();
  if (c.dead) return;  // stopped from inside its own step
  c.wait = std::move(y);
  switch (c.wait.kind) {
    case Yield::kDone:
      c.dead = true;
      break;
    case Yield::kGameTime:
      c.due = time_->ScheduleNow() + c.wait.ticks;
      break;
    case Yield::kRealTime:
      c.due = time_->realTicks() + c.wait.ticks;
      break;
    case Yield::kNextFrame:
    case Yield::kUntil:
      c.notBeforeFrame = time_->frameCount() + 1;
      break;
    case Yield::kFixedStep:
      c.notBeforeFrame = 0;
      // One tick past the current step is enough to wait for the next one: armed at 50000, it is
      // due at 50001 and resumes at 60000.
      c.due = time_->fixedTicks() + 1;
      break;
  }
  // A WaitUntil that already holds still waits for the next frame, as an engine frame-driven wait does.
}

void Scheduler::Stop(CoroutineId id) {
  for (auto& c : cos_)
    if (c->id == id) c->dead = true;
}

void Scheduler::StopAll(Component* owner) {
  for (auto& c : cos_)
    if (c->owner == owner) c->dead = true;
}

size_t Scheduler::runningCoroutines() const {
  size_t n = 0;
  for (auto& c : cos_) n += !c->dead;
  return n;
}

void Scheduler::Forget(Component* owner) {
  Cancel(owner, {});
  StopAll(owner);
}

void Scheduler::Reap() {
  cos_.remove_if([](const std::unique_ptr<Co>& c) { return c->dead; });
}

void Scheduler::RunFixed() {
  RunTimers(gameTimers_, time_->fixedTicks());
  // Coroutines started during this pass wait for a later one: take the current list only.
  std::vector<Co*> ready;
  for (auto& c : cos_) {
    if (c->dead) continue;
    if ((c->wait.kind == Yield::kGameTime && c->due <= time_->fixedTicks()) ||
        (c->wait.kind == Yield::kFixedStep && c->due <= time_->fixedTicks()))
      ready.push_back(c.get());
  }
  // One coroutine may stop another in this list; Advance skips the dead one, which is still
  // allocated until Reap.
  for (Co* c : ready) Advance(*c);
  Reap();
}

void Scheduler::RunFrame() {
  RunTimers(realTimers_, time_->realTicks());
  std::vector<Co*> ready;
  for (auto& c : cos_) {
    if (c->dead) continue;
    switch (c->wait.kind) {
      case Yield::kRealTime:
        if (c->due <= time_->realTicks()) ready.push_back(c.get());
        break;
      case Yield::kNextFrame:
        if (time_->frameCount() >= c->notBeforeFrame) ready.push_back(c.get());
        break;
      case Yield::kUntil:
        // A missing predicate counts as true. Predicates are tested before any coroutine of this
        // pass resumes.
        if (time_->frameCount() >= c->notBeforeFrame && (!c->wait.until || c->wait.until()))
          ready.push_back(c.get());
        break;
      default:
        break;
    }
  }
  for (Co* c : ready) Advance(*c);
  Reap();
}

}  // namespace sv
