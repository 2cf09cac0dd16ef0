/*
 * Runs the component lifecycle for the objects a scene owns. start() wakes what is active and
 * queues enabled components, and update() drains that queue before its per-frame pass. The
 * per-frame lists stay in ascending order_, and runLive walks a cached selection of them that is
 * checked against version counters, so code that changes such a list or sets started_ must bump
 * listVersion_. Destruction is queued by destroy() and carried out by applyDestroys(), which flags
 * objects and sweeps their components from the lists. Destroyed objects stay in objects_, so a
 * queued pointer can still be tested for destroyed_.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>
#include <typeindex>
#include <unordered_set>

#include "engine/time/RoutineScheduler.h"
#include "engine/time/Tween.h"

namespace zk {

namespace {
// Component types whose update or fixedUpdate turned out to be the empty default, learnt
// from the first of them to run: their other objects (those not active yet too) never go
// on the per-frame lists.
struct IdleTypes {
  // Keyed by exact dynamic type and shared by the whole process, so what one scene learns also
  // holds for components registered in another.
  std::unordered_set<std::type_index> noUpdate, noFixedUpdate;
};
IdleTypes& idleTypes() {
  static IdleTypes t;
  return t;
}

// Takes the components that found they have no such work off a per-frame list, and with
// them every other component of their types.
void pruneIdle(std::vector<Component*>& list, std::unordered_set<std::type_index>& idle, bool Component::*flag) {
  // With A1 flagged and a list of A1, B1, A2, this learns type A: A1 goes by its own flag, A2 is
  // flagged and goes too, and B1 stays. A class derived from A counts as a different type.
  std::vector<const std::type_info*> learnt;
  for (Component* c : list)
    if (c->*flag && std::find(learnt.begin(), learnt.end(), &typeid(*c)) == learnt.end()) learnt.push_back(&typeid(*c));
  for (const std::type_info* t : learnt) idle.insert(*t);
  std::erase_if(list, [&](Component* c) {
    if (c->*flag) return true;
    for (const std::type_info* t : learnt)
      if (typeid(*c) == *t) return c->*flag = true;
    return false;
  });
}
}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { unloadAll(); }

void Scene::unloadAll() {
  unloading_ = true;
  ++structureVersion_;
  // Two passes, so that each onDisable runs before the first onDestroy and can still reach
  // components that are not yet marked destroyed.
  for (auto& o : objects_) {
    if (o->destroyed_) continue;
    for (auto& c : o->components_) {
      if (c->live_) {
        c->setLive(false);
        c->onDisable();
      }
    }
  }
  for (auto& o : objects_) {
    if (o->destroyed_) continue;
    for (auto& c : o->components_) {
      // A component on an object that was never active has had no awake, so it gets no onDestroy
      // either.
      if (c->awoken_) c->onDestroy();
      c->destroyed_ = true;
      // Routines are stopped while the component still exists, before objects_.clear() frees it.
      RoutineScheduler::instance().stopAll(c.get());
    }
    o->destroyed_ = true;
  }
  TweenManager::instance().dropScene(this);
  systems_.clear();
  systemOrder_.clear();
  // Detach the hierarchy before freeing so no transform points at a freed parent.
  for (auto& o : objects_) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  // These lists hold raw pointers into objects_, so they are emptied before the objects are freed.
  components_.clear();
  updaters_.clear();
  ++listVersion_;
  fixedUpdaters_.clear();
  byId_.clear();
  objects_.clear();
}

GameObject& Scene::createObject(std::string id, std::string name, Transform* parent) {
  // An empty or taken id gets a numbered suffix: with "door" taken and the counter at 1, the new
  // object becomes "door#1", or "door#2" if that is taken too. With neither id nor name the base
  // is "object".
  if (id.empty() || byId_.count(id)) {
    std::string base = id.empty() ? (name.empty() ? "object" : name) : id;
    do {
      id = base + "#" + std::to_string(nextAutoId_++);
    } while (byId_.count(id));
  }
  auto obj = std::make_unique<GameObject>(*this, id, std::move(name));
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));
  byId_[ref.id] = &ref;
  if (parent) {
    ref.transform_.parent_ = parent;
    parent->children_.push_back(&ref.transform_);
  }
  // Called after the parent link is set, because an object's active state depends on its
  // ancestors.
  ref.refreshActive();
  return ref;
}

void Scene::start() {
  if (started_) return;
  // Set before any callback runs, so a nested call to start() returns at once.
  started_ = true;
  // Awake on every object that comes alive, then onEnable, so components can find each
  // other in awake no matter the order of the file.
  std::function<void(GameObject&, bool)> mark = [&](GameObject& o, bool parentActive) {
    // An object is on only if it and its whole chain of parents are: a child with activeSelf_ true
    // under an inactive parent ends up off.
    bool on = parentActive && o.activeSelf_;
    o.activeInHierarchy_ = on;
    for (Transform* c : o.transform_.children()) mark(c->gameObject(), on);
  };
  for (GameObject* r : roots()) mark(*r, true);
  // A snapshot, so objects created by an awake below do not disturb these loops. Components are
  // walked by index because a callback may add one to the same object and reallocate the vector.
  std::vector<GameObject*> alive;
  for (auto& o : objects_)
    if (o->activeInHierarchy_) alive.push_back(o.get());
  for (GameObject* o : alive)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
      }
    }
  for (GameObject* o : alive)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Checked again here, since an awake or an earlier onEnable may have switched the object
      // off, disabled the component or already made it live.
      if (o->activeInHierarchy_ && c.enabled_ && !c.live_ && !c.destroyed_) {
        c.setLive(true);
        c.onEnable();
        queueStart(c);
      }
    }
}

void Scene::registerComponent(Component& c) {
  ++structureVersion_;
  // Numbers only grow and components are appended, which keeps the per-frame lists sorted by
  // order_; the binary search in runLive relies on that.
  c.order_ = nextOrder_++;
  components_.push_back(&c);
  IdleTypes& idle = idleTypes();
  // A type already known to have no such work is flagged here and kept off the list from the
  // beginning.
  if (!c.noUpdate_ && !idle.noUpdate.empty() && idle.noUpdate.count(typeid(c))) c.noUpdate_ = true;
  if (!c.noFixedUpdate_ && !idle.noFixedUpdate.empty() && idle.noFixedUpdate.count(typeid(c))) c.noFixedUpdate_ = true;
  ++listVersion_;
  if (!c.noUpdate_) updaters_.push_back(&c);
  if (!c.noFixedUpdate_) fixedUpdaters_.push_back(&c);
}

void Scene::queueStart(Component& c) {
  // A component disabled and enabled again before its start can be queued twice; update() checks
  // started_ so that start() still runs once.
  if (!c.started_) pendingStart_.push_back(&c);
}

GameObject* Scene::findById(std::string_view id) const {
  // The map is keyed by std::string without transparent lookup, so the view has to be copied into
  // a string.
  auto it = byId_.find(std::string(id));
  return it == byId_.end() ? nullptr : it->second;
}

GameObject* Scene::find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllByName(std::string_view name, bool includeInactive) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_) && o->name == name)
      out.push_back(o.get());
  return out;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::objects() const {
  // A fresh vector, so the caller may create or destroy objects while walking it.
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform_.parent()) out.push_back(o.get());
  return out;
}

void Scene::destroy(GameObject& o) {
  if (o.destroyed_ || o.scene_ != this) return;
  // The same object may be queued twice, or along with its parent; destroyNow returns early for
  // one that is already destroyed.
  pendingDestroy_.push_back(&o);
}

void Scene::destroyNow(GameObject& root) {
  if (root.destroyed_) return;
  // The subtree is gathered, parents first, before any callback runs. As in unloadAll, onDisable
  // goes to the whole subtree before the first onDestroy.
  std::vector<GameObject*> subtree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    subtree.push_back(&o);
    for (Transform* c : o.transform_.children()) collect(c->gameObject());
  };
  collect(root);
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->live_) {
        c->setLive(false);
        c->onDisable();
      }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->onDestroy();
      c->destroyed_ = true;
      RoutineScheduler::instance().stopAll(c.get());
    }
    o->destroyed_ = true;
    o->activeInHierarchy_ = false;
    // Frees the id, so a new object may take it while the destroyed one is still in objects_.
    byId_.erase(o->id);
  }
  // Only the root leaves its parent; links inside the destroyed subtree stay as they are.
  root.transform_.detachFromParent();
  componentsDirty_ = true;
  ++structureVersion_;
}

void Scene::applyDestroys() {
  // An onDestroy may queue further objects. The batch is moved out before it is walked, and the
  // loop repeats until nothing is left, so those go in this same call.
  while (!pendingDestroy_.empty()) {
    auto list = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* o : list) destroyNow(*o);
  }
  // The sweep waits until the destroys are done, so the lists are filtered once however many
  // objects went.
  if (componentsDirty_) {
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(updaters_, [](Component* c) { return c->destroyed_; });
    ++listVersion_;
    std::erase_if(fixedUpdaters_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    componentsDirty_ = false;
  }
}

// Runs fn on the live, started components of a per-frame list in its order. The live ones
// are kept apart while nothing goes live or stops and the list stays as it is; once that
// happens during the pass, the rest of it goes by the whole list as it stands then.
template <class Fn>
void Scene::runLive(const std::vector<Component*>& all, LiveList& live, Fn&& fn) {
  // The cached selection holds only while both counters match: one tracks components going live or
  // stopping, the other changes to the lists and starts.
  auto current = [&] { return live.liveSeen == Component::liveChanges_ && live.listSeen == listVersion_; };
  if (!current()) {
    live.list.clear();
    for (Component* c : all)
      if (c->live_ && c->started_) live.list.push_back(c);
    live.liveSeen = Component::liveChanges_;
    live.listSeen = listVersion_;
  }
  for (size_t i = 0; i < live.list.size(); ++i) {
    Component* c = live.list[i];
    fn(c);
    if (current()) continue;
    // The whole list is in creation order: the pass goes on after c.
    auto next = std::upper_bound(all.begin(), all.end(), c->order_,
                                 [](uint32_t order, const Component* x) { return order < x->order_; });
    // The size is read again on each turn because fn may append to the list, and the live and
    // started flags are tested just before each call.
    for (auto k = static_cast<size_t>(next - all.begin()); k < all.size(); ++k)
      if (Component* d = all[k]; d->live_ && d->started_) fn(d);
    // listVersion_ starts at 1 and only rises, so 0 cannot match and forces a rebuild.
    live.listSeen = 0;  // gathered again next time
    return;
  }
}

void Scene::fixedUpdate() {
  // Idle components are only noted during the pass and removed after it, since erasing from the
  // list would shift entries while runLive is walking it.
  bool prune = false;
  runLive(fixedUpdaters_, liveFixedUpdaters_, [&](Component* c) {
    c->fixedUpdate();
    prune |= c->noFixedUpdate_;
  });
  if (prune) {
    pruneIdle(fixedUpdaters_, idleTypes().noFixedUpdate, &Component::noFixedUpdate_);
    ++listVersion_;
  }
}

void Scene::update() {
  // Components enabled since the last frame start before their first update; a start
  // that enables further components starts those too.
  for (int guard = 0; guard < 16 && !pendingStart_.empty(); ++guard) {
    auto starts = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : starts) {
      if (!c->destroyed_ && c->live_ && !c->started_) {
        // Set before start() runs, so that the component is not queued again from inside it. The
        // version bump brings it into the live selection.
        c->started_ = true;
        ++listVersion_;
        c->start();
      } else if (!c->started_ && !c->destroyed_) {
        // Disabled again before it started: start when it is next enabled.
      }
    }
  }
  bool prune = false;
  runLive(updaters_, liveUpdaters_, [&](Component* c) {
    c->update();
    prune |= c->noUpdate_;
  });
  if (prune) {
    pruneIdle(updaters_, idleTypes().noUpdate, &Component::noUpdate_);
    ++listVersion_;
  }
}

void Scene::sortSystems() {
  systemOrder_.clear();
  for (auto& [type, sys] : systems_) systemOrder_.push_back(sys.get());
  // Systems with equal order() keep the map's type_index order, which depends on the platform, so
  // give them different values where their sequence matters.
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](SceneSystem* a, SceneSystem* b) { return a->order() < b->order(); });
}

void Scene::fixedStepSystems(float dt) {
  // Walked by index because a step may request a new system, which makes sortSystems() rebuild
  // this vector and would invalidate an iterator.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->fixedStep(dt);
}

void Scene::afterUpdateSystems() {
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->afterUpdate();
}

void Scene::endOfFrameSystems() {
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->endOfFrame();
}

void Scene::transferRoot(GameObject& root, Scene& to) {
  if (root.scene_ != this || &to == this) return;
  // Detached first, so the object is a root in the receiving scene and no parent left behind still
  // lists it.
  root.transform_.detachFromParent();
  std::vector<GameObject*> subtree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    subtree.push_back(&o);
    for (Transform* c : o.transform_.children()) collect(c->gameObject());
  };
  collect(root);
  ++structureVersion_;
  for (GameObject* o : subtree) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    // Ownership is moved out before the erase, which would otherwise free the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    byId_.erase(o->id);
    o->scene_ = &to;
    // With "player" taken in the receiving scene and its counter at 4, the moved object becomes
    // "player#4", so a later lookup needs the new id.
    if (to.byId_.count(o->id)) o->id += "#" + std::to_string(to.nextAutoId_++);
    to.byId_[o->id] = o;
    for (auto& c : o->components_) {
      std::erase(components_, c.get());
      std::erase(updaters_, c.get());
      ++listVersion_;
      std::erase(fixedUpdaters_, c.get());
      // Remembered before the erase, so a component still waiting for start() is queued in the new
      // scene instead of losing it.
      bool pending = std::find(pendingStart_.begin(), pendingStart_.end(), c.get()) != pendingStart_.end();
      std::erase(pendingStart_, c.get());
      // Gives the component a new order_ from the receiving scene, placing it after those already
      // there and keeping that scene's lists sorted.
      to.registerComponent(*c);
      if (pending) to.pendingStart_.push_back(c.get());
    }
    to.objects_.push_back(std::move(owned));
  }
  // The receiving scene may not be started (it is the persistent scene, always live).
  root.refreshActive();
}

}  // namespace zk
