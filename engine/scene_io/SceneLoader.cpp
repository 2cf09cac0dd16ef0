/*
 * Turns a scene file, with the files it includes and the templates it uses, into a live Scene, or
 * throws one error listing the problems found. A Builder first reads the files into a cache and
 * gathers templates, then checks templates for loops, then flattens the objects into a list with
 * parents ahead of children. Only if that went without a problem does it create the objects and
 * components from the list. References and handler bindings are queued on the way and settled
 * last, when the objects they may name exist. The stages share one problem list, and most errors
 * are noted there and passed over so that a single load reports many.
 */
#include "engine/scene_io/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <spdlog/spdlog.h>

#include "engine/core/HandlerBinding.h"
#include "engine/core/Registry.h"
#include "engine/scene_io/SceneJson.h"

namespace fs = std::filesystem;

namespace zk {

// An empty path is shown as "/", so a problem at the top of a file reads like "main.json:/: a
// scene file must hold a JSON object".
std::string SceneProblem::str() const { return file + ":" + (path.empty() ? "/" : path) + ": " + message; }

static std::string joinProblems(const std::vector<SceneProblem>& ps) {
  std::ostringstream out;
  out << ps.size() << " problem(s) in scene files:";
  for (auto& p : ps) out << "\n  " << p.str();
  return out.str();
}

// The base class is initialised before the member, so the text is joined from the list before the
// list is moved away.
SceneLoadError::SceneLoadError(std::vector<SceneProblem> problems)
    : std::runtime_error(joinProblems(problems)), problems_(std::move(problems)) {}

namespace {

// The keys are checked after a template has been merged in, so this list applies to what templates
// contribute as well. "attach" is absent because such entries are handled before the check.
const std::set<std::string, std::less<>> kObjectKeys = {
    "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "mesh", "color",
    "texture", "unlit", "collider", "components", "children", "template", "include", "comment"};

// Objects nest no deeper than this (through children, includes and templates alike), and a
// scene holds no more objects than this: templates that fan out must not build millions.
constexpr int kMaxObjectDepth = 64;
constexpr size_t kMaxObjects = 20000;

const std::map<std::string, int, std::less<>> kLayerNames = {
    {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}, {"hand", 8}};

// One object to create, in flattened form. The file and path stay with it so that problems found
// while building can still point at the source text.
struct Desc {
  Json j;  // the object's own keys, without its children
  std::string file;
  std::string path;
  // Index into descs, or -1 for an object at the root. A parent is appended before its children,
  // so this is smaller than the object's own index.
  int parent = -1;
};

// A reference waiting for its target. It cannot be bound when its component is made, because the
// id may belong to an object created later or in another file.
struct PendingRef {
  Component* component;
  const RefSpec* spec;
  Json value;
  std::string file, path;
};

// Components that a file adds to an object defined elsewhere ({"attach": id, "components": [...]}).
struct Attach {
  Json j;
  std::string file;
  std::string path;
};

// A handler binding already stored in its component, kept here as well so that resolve() can check
// it against the finished scene.
struct PendingBinding {
  HandlerBinding binding;
  std::string file, path;
};

// File name as shown in problems, relative to the root scene's folder. If no relative path can be
// formed, the path is shown as given.
std::string rel(const fs::path& p, const fs::path& base) {
  std::error_code ec;
  auto r = fs::relative(p, base, ec);
  return ec || r.empty() ? p.string() : r.string();
}

// Holds the state of one load. run() must come first and leave no problems; build() then relies on
// the checks that run() made and does not repeat them.
class Builder {
 public:
  explicit Builder(fs::path rootFile) : baseDir_(rootFile.parent_path()) {}

  std::vector<SceneProblem> problems;
  std::vector<Desc> descs;

  // The early returns guard the next step. expandFile() follows a file's include list at an
  // unchanged depth and has no cycle check of its own, so an include cycle found by collect() has
  // to stop the load here.
  void run(const fs::path& rootFile) {
    collect(rootFile, "", "");
    if (!problems.empty()) return;
    checkTemplateCycles();
    if (!problems.empty()) return;
    expandFile(rootFile, -1, 0);
  }

  // Returns null if any problem was noted, but first goes through the objects, attachments and
  // references so that their problems are reported together.
  std::unique_ptr<Scene> build(std::string name, int buildIndex) {
    auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
    // Runs parallel to descs: made[i] is the object for descs[i], which is what lets a parent
    // index be turned into a parent object.
    std::vector<GameObject*> made;
    std::set<std::string> ids;
    for (auto& d : descs) {
      const Json& j = d.j;
      std::string id = j.value("id", "");
      if (!ids.insert(id).second) {
        problem(d.file, d.path + "/id", "duplicate id '" + id + "'");
        // The empty slot keeps later indexes in step. If descs[3] is a duplicate, a child with
        // parent 3 finds null and is created without a parent; the noted problem means the scene
        // is dropped anyway.
        made.push_back(nullptr);
        continue;
      }
      Transform* parent = d.parent >= 0 && made[static_cast<size_t>(d.parent)]
                              ? &made[static_cast<size_t>(d.parent)]->transform()
                              : nullptr;
      GameObject& o = scene->createObject(id, j.value("name", id), parent);
      made.push_back(&o);
      setObject(o, d);
    }
    // Attachments wait until the objects exist, so an entry may name an object from any file,
    // including one that is expanded later.
    for (auto& a : attaches_) {
      std::string id = a.j["attach"].get<std::string>();
      GameObject* target = scene->findById(id);
      if (!target) {
        problem(a.file, a.path + "/attach", "no object with id '" + id + "' to attach components to");
        continue;
      }
      Desc d{a.j, a.file, a.path, -1};
      const Json& comps = a.j["components"];
      for (size_t i = 0; i < comps.size(); ++i)
        addComponent(*target, comps[i], d, a.path + "/components/" + std::to_string(i));
    }
    checkLookupNames();
    // Comes after the attachments, because a reference may need a component that an attachment has
    // just added to its target.
    resolve(*scene);
    if (!problems.empty()) return nullptr;
    return scene;
  }

 private:
  // A name the game looks collaborators up by belongs to one object only.
  void checkLookupNames() {
    // Maps a name to the first object that has it. The pointers hold because descs no longer grows
    // at this stage.
    std::map<std::string, const Desc*> first;
    for (const Desc& d : descs) {
      // Falls back to the id just as build() does when it names the object, so an unnamed object
      // can clash through its id.
      std::string name = d.j.value("name", d.j.value("id", ""));
      if (!LookupNames::instance().contains(name)) continue;
      // emplace() leaves an existing entry alone, so a third holder of the name is also reported
      // against the first.
      auto [it, fresh] = first.emplace(name, &d);
      if (fresh) continue;
      problem(d.file, d.path + "/name",
              "'" + name + "' is a name the game finds an object by, and '" + it->second->j.value("id", "") +
                  "' (" + it->second->file + ") has it already: give this object another name");
    }
  }

  void problem(const std::string& file, const std::string& path, std::string msg) {
    problems.push_back({file, path, std::move(msg)});
  }

  // Returns the parsed file, owned by cache_, or null after noting a problem. The pointer stays
  // valid while more files are read, since a std::map does not move its elements; collect()
  // depends on this when it recurses. A failure is not cached, so another include of the same file
  // tries and reports again.
  const Json* readFile(const fs::path& p, const std::string& fromFile, const std::string& fromPath) {
    // The canonical path makes different spellings of one file, such as "a.json" and
    // "sub/../a.json", share an entry.
    std::string key = fs::weakly_canonical(p).string();
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
    std::ifstream in(p);
    if (!in) {
      // The root file has no including file, so it is blamed itself; otherwise the problem points
      // at the include that named it.
      problem(fromFile.empty() ? rel(p, baseDir_) : fromFile, fromPath,
              "cannot open scene file '" + rel(p, baseDir_) + "'");
      return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = SceneJson::parse(ss.str());
    if (!parsed.value) {
      problem(rel(p, baseDir_), parsed.path, parsed.message);
      return nullptr;
    }
    if (!parsed.value->is_object()) {
      problem(rel(p, baseDir_), "", "a scene file must hold a JSON object");
      return nullptr;
    }
    return &(cache_[key] = std::move(*parsed.value));
  }

  // Pass 1: read every file reachable by includes, register their templates, find cycles.
  void collect(const fs::path& p, const std::string& fromFile, const std::string& fromPath) {
    std::string key = fs::weakly_canonical(p).string();
    // stack_ holds the files from the root down to the one being read. If a.json includes b.json
    // and that includes a.json, the third call finds a.json here. This test has to come before the
    // one on collected_, which a file enters as soon as its reading starts: the other order would
    // return quietly and miss the cycle.
    for (auto& s : stack_)
      if (s == key) {
        problem(fromFile, fromPath, "include cycle through '" + rel(p, baseDir_) + "'");
        return;
      }
    if (collected_.count(key)) return;
    const Json* j = readFile(p, fromFile, fromPath);
    if (!j) return;
    collected_.insert(key);
    // Nothing between here and the pop at the end returns early; a key left behind would make a
    // later, harmless include look like a cycle.
    stack_.push_back(key);
    std::string file = rel(p, baseDir_);
    for (auto& [k, v] : j->items())
      if (k != "include" && k != "templates" && k != "objects" && k != "comment")
        problem(file, "/" + k, "unknown key '" + k + "' (expected include, templates, objects)");
    if (j->contains("templates")) {
      if (!(*j)["templates"].is_object()) {
        problem(file, "/templates", "templates must be an object of name: object");
      } else {
        for (auto& [name, t] : (*j)["templates"].items()) {
          if (templates_.count(name))
            problem(file, "/templates/" + name, "template '" + name + "' is defined twice");
          // The folder is kept because checkTemplateCycles() looks up a template's includes
          // relative to the file that defines it.
          templates_[name] = {t, file, p.parent_path()};
          // The template's includes are followed now, even if no object uses the template, and
          // while this file is still on stack_, so a cycle through a template is seen too.
          collectIncludes(t, p, file, "/templates/" + name);
        }
      }
    }
    if (j->contains("include")) {
      const Json& inc = (*j)["include"];
      if (!inc.is_array()) {
        problem(file, "/include", "include must be an array of file names");
      } else {
        for (size_t i = 0; i < inc.size(); ++i) {
          if (!inc[i].is_string()) {
            problem(file, "/include/" + std::to_string(i), "expected a file name");
            continue;
          }
          collect(p.parent_path() / inc[i].get<std::string>(), file, "/include/" + std::to_string(i));
        }
      }
    }
    if (j->contains("objects")) {
      if (!(*j)["objects"].is_array())
        problem(file, "/objects", "objects must be an array");
      else
        collectIncludes((*j)["objects"], p, file, "/objects");
    }
    stack_.pop_back();
  }

  // Follows the includes inside an object tree. Here "include" is a single name, unlike the array
  // at the top of a file. The depth of the walk within one file is bounded by the nesting limit of
  // SceneJson.
  void collectIncludes(const Json& node, const fs::path& p, const std::string& file, const std::string& path) {
    if (node.is_array()) {
      for (size_t i = 0; i < node.size(); ++i) collectIncludes(node[i], p, file, path + "/" + std::to_string(i));
    } else if (node.is_object()) {
      if (node.contains("include")) {
        if (node["include"].is_string())
          collect(p.parent_path() / node["include"].get<std::string>(), file, path + "/include");
        else
          problem(file, path + "/include", "include must be a file name");
      }
      if (node.contains("children")) collectIncludes(node["children"], p, file, path + "/children");
    }
  }

  // The templates an object tree names: its own, its children's, and those of the objects of
  // the files it includes.
  void templatesUsed(const Json& node, const fs::path& dir, std::set<std::string>& out, std::set<std::string>& files) {
    if (node.is_array()) {
      for (auto& e : node) templatesUsed(e, dir, out, files);
      return;
    }
    if (!node.is_object()) return;
    if (auto t = node.find("template"); t != node.end() && t->is_string()) out.insert(t->get<std::string>());
    if (auto c = node.find("children"); c != node.end()) templatesUsed(*c, dir, out, files);
    // The names gathered are only the direct ones; what those templates use in turn is followed by
    // checkTemplateCycles().
    if (auto inc = node.find("include"); inc != node.end() && inc->is_string()) templatesInFile(dir / inc->get<std::string>(), out, files);
  }

  // Looks at a file's include list and objects but not at its "templates", since defining a
  // template does not use it. Files are taken from cache_ only, and one that is not there is
  // skipped.
  void templatesInFile(const fs::path& p, std::set<std::string>& out, std::set<std::string>& files) {
    auto it = cache_.find(fs::weakly_canonical(p).string());
    // The set of visited files keeps a file from being walked twice and ends the recursion.
    if (it == cache_.end() || !files.insert(it->first).second) return;
    const Json& j = it->second;
    if (auto inc = j.find("include"); inc != j.end() && inc->is_array())
      for (auto& f : *inc)
        if (f.is_string()) templatesInFile(p.parent_path() / f.get<std::string>(), out, files);
    if (auto objs = j.find("objects"); objs != j.end()) templatesUsed(*objs, p.parent_path(), out, files);
  }

  // A template that ends up using itself (through its base, its children or an included
  // file) would build objects without end; each such loop is reported once.
  void checkTemplateCycles() {
    std::map<std::string, std::set<std::string>> uses;
    for (auto& [name, t] : templates_) {
      // A fresh set for each template. With a shared one, a second template including the same
      // file would skip it and lose the names used there.
      std::set<std::string> files;
      templatesUsed(t.json, t.dir, uses[name], files);
    }
    std::map<std::string, int> state;  // 1: on the path being walked, 2: done
    std::vector<std::string> chain;
    // Depth-first walk over the uses. A name not seen yet has state 0, the value operator[]
    // creates. Meeting state 1 means the name is already on the chain, so the use closes a loop;
    // state 2 has been walked and is not entered again.
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
      state[name] = 1;
      chain.push_back(name);
      for (auto& next : uses[name]) {
        if (!templates_.count(next)) continue;  // reported where it is used
        if (state[next] == 1) {
          std::string loop;
          // With the chain a, b, c and c using b, the text starts at b and reads "b -> c -> b".
          for (auto i = std::find(chain.begin(), chain.end(), next); i != chain.end(); ++i) loop += *i + " -> ";
          const Template& t = templates_.at(next);
          problem(t.file, "/templates/" + next, "template '" + next + "' uses itself (" + loop + next + ")");
        } else if (state[next] == 0) {
          visit(next);
        }
      }
      chain.pop_back();
      state[name] = 2;
    };
    for (auto& [name, t] : templates_)
      if (state[name] == 0) visit(name);
  }

  // Pass 2: objects in file order, parents before children.
  void expandFile(const fs::path& p, int parent, int depth) {
    // A file that collect() has read comes straight from cache_.
    const Json* j = readFile(p, "", "");
    if (!j) return;
    std::string file = rel(p, baseDir_);
    // Included objects come ahead of the file's own and share its parent and depth, as if they
    // were written in its place. This also fixes the order in which build() creates them.
    if (j->contains("include") && (*j)["include"].is_array())
      for (auto& inc : (*j)["include"])
        if (inc.is_string()) expandFile(p.parent_path() / inc.get<std::string>(), parent, depth);
    if (j->contains("objects") && (*j)["objects"].is_array())
      expandArray((*j)["objects"], p, file, "/objects", parent, depth);
  }

  void expandArray(const Json& arr, const fs::path& p, const std::string& file, const std::string& path, int parent,
                   int depth) {
    // Once the object limit is hit the loops end, so the limit is reported once and not again for
    // the remaining entries.
    for (size_t i = 0; i < arr.size() && !tooMany_; ++i)
      expandObject(arr[i], p, file, path + "/" + std::to_string(i), parent, depth);
  }

  // Puts the object's id in place of "$" in string values, at any depth but not in keys. A
  // template child with id "$_hinge", used by the object "door", becomes "door_hinge", which keeps
  // ids apart when a template is used several times.
  static void substitute(Json& j, const std::string& id) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      // The search goes on behind the inserted id, so an id that itself contains "$" does not loop
      // forever.
      for (size_t pos = s.find('$'); pos != std::string::npos; pos = s.find('$', pos + id.size())) s.replace(pos, 1, id);
      j = s;
    } else if (j.is_array() || j.is_object()) {
      for (auto& e : j) substitute(e, id);
    }
  }

  // Replaces obj with its template overlaid by its own keys. Returns false after noting a problem,
  // and obj is then unchanged and must not be used as an object.
  bool applyTemplate(Json& obj, const std::string& file, const std::string& path, int depth) {
    if (!obj.contains("template")) return true;
    if (!obj["template"].is_string()) {
      problem(file, path + "/template", "template must be a name");
      return false;
    }
    std::string name = obj["template"].get<std::string>();
    auto it = templates_.find(name);
    if (it == templates_.end()) {
      problem(file, path + "/template", "unknown template '" + name + "'");
      return false;
    }
    // The object itself is depth 0, so a chain of nine templates, each based on the next, is still
    // accepted.
    if (depth > 8) {
      problem(file, path + "/template", "templates nest too deep (a template using itself?)");
      return false;
    }
    // A copy, because the substitution below is particular to this object and the stored template
    // has to keep its "$" for other uses.
    Json base = it->second.json;
    substitute(base, obj.value("id", ""));
    // The base is completed first, so a nearer level overrides a farther one: object over
    // template, template over its own base.
    if (!applyTemplate(base, file, path, depth + 1)) return false;
    Json merged = base;
    merged.erase("template");
    for (auto& [k, v] : obj.items()) {
      if (k == "template") continue;
      // Components are merged by type. If the template has a BoxCollider and the object lists one
      // with only "isTrigger", the template's other fields remain; a type the template lacks is
      // appended.
      if (k == "components" && merged.contains("components") && v.is_array() && merged[k].is_array()) {
        for (auto& c : v) {
          // The defaults for a missing type differ, "" against "~", so two entries without a type
          // do not match each other.
          bool done = false;
          for (auto& mc : merged[k])
            if (c.is_object() && mc.is_object() && c.value("type", "") == mc.value("type", "~")) {
              mc.update(c);  // same component type: the object's values win
              done = true;
              break;
            }
          if (!done) merged[k].push_back(c);
        }
      } else if (k == "children" && merged.contains("children") && v.is_array() && merged[k].is_array()) {
        // Children add up, with the template's first; an object cannot remove a child its template
        // brings.
        for (auto& c : v) merged[k].push_back(c);
      } else if ((k == "collider") && merged.contains(k) && v.is_object() && merged[k].is_object()) {
        // Merged one level deep, so an object can change a single collider field. The keys handled
        // by the last branch, such as position, are replaced whole.
        merged[k].update(v);
      } else {
        merged[k] = v;
      }
    }
    obj = std::move(merged);
    return true;
  }

  // An entry is one of three things: an include without an id, which is spliced in; an attachment,
  // which is queued; or an object, which is appended to descs ahead of its children.
  void expandObject(const Json& src, const fs::path& p, const std::string& file, const std::string& path, int parent,
                    int depth) {
    if (!src.is_object()) {
      problem(file, path, "expected an object");
      return;
    }
    // Depth grows by one through children and through an include on an object with an id, but not
    // through a splice. Depths 0 to 63 are accepted.
    if (depth >= kMaxObjectDepth) {
      problem(file, path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      return;
    }
    if (descs.size() >= kMaxObjects) {
      problem(file, path, "the scene holds more than " + std::to_string(kMaxObjects) + " objects");
      tooMany_ = true;
      return;
    }
    if (src.contains("include") && !src.contains("id")) {
      // Splice the file's objects here.
      for (auto& [k, v] : src.items())
        if (k != "include" && k != "comment") problem(file, path + "/" + k, "an include without an id takes no '" + k + "'");
      if (src["include"].is_string()) expandFile(p.parent_path() / src["include"].get<std::string>(), parent, depth);
      return;
    }
    if (src.contains("attach")) {
      bool ok = true;
      for (auto& [k, v] : src.items())
        if (k != "attach" && k != "components" && k != "comment") {
          problem(file, path + "/" + k, "an attach entry takes only 'attach', 'components' and 'comment', not '" + k + "'");
          ok = false;
        }
      if (!src["attach"].is_string()) {
        problem(file, path + "/attach", "attach names the id of an object");
        ok = false;
      }
      if (!src.contains("components") || !src["components"].is_array()) {
        problem(file, path + "/components", "an attach entry needs an array of components");
        ok = false;
      }
      // Stored apart from descs, since it creates no object. The parent it was written under plays
      // no part; the id alone decides the target.
      if (ok) attaches_.push_back({src, file, path});
      return;
    }
    // Only an object with a template is copied (to merge it); children are walked where they
    // are, so a deep tree costs memory in proportion to its size.
    Json merged;
    if (src.contains("template")) {
      merged = src;
      if (!applyTemplate(merged, file, path, 0)) return;
    }
    // A reference to avoid copying. merged is declared outside the if so that it outlives the
    // recursion below, which walks children inside it.
    const Json& obj = src.contains("template") ? merged : src;
    for (auto& [k, v] : obj.items())
      if (!kObjectKeys.count(k)) problem(file, path + "/" + k, "unknown object key '" + k + "'");
    if (!obj.contains("id") || !obj["id"].is_string() || obj["id"].get<std::string>().empty()) {
      problem(file, path + "/id", "every object needs a string id");
      return;
    }
    // build() reads the name with value(), which throws on another type. The problem noted here
    // keeps the load from getting that far.
    if (obj.contains("name") && !obj["name"].is_string()) problem(file, path + "/name", "expected a string");
    // Taken before the append, so it is the slot this object is about to fill. With 5 entries so
    // far the object gets index 5, and its children are given parent 5.
    int index = static_cast<int>(descs.size());
    // Children are left out because they become entries of their own; keeping them would copy a
    // deep tree again at each level.
    Json own = Json::object();
    for (auto& [k, v] : obj.items())
      if (k != "children") own[k] = v;
    descs.push_back({std::move(own), file, path, parent});
    // With an id present the included objects become children of this one, placed ahead of those
    // listed under "children".
    if (obj.contains("include") && obj["include"].is_string())
      expandFile(p.parent_path() / obj["include"].get<std::string>(), index, depth + 1);
    if (obj.contains("children")) {
      if (obj["children"].is_array())
        expandArray(obj["children"], p, file, path + "/children", index, depth + 1);
      else
        problem(file, path + "/children", "children must be an array");
    }
  }

  // Returns true only if the key is present and valid. Otherwise out is left alone, so the caller
  // must not use it and the object keeps the value it had.
  template <int N>
  bool readVec(const Json& j, const char* key, glm::vec<N, float, glm::defaultp>& out, const Desc& d) {
    if (!j.contains(key)) return false;
    if (auto e = VecTraits<N>::check(j[key])) {
      problem(d.file, d.path + "/" + key, *e);
      return false;
    }
    out = VecTraits<N>::read(j[key]);
    return true;
  }

  // Applies the object's own keys. Components are added in a fixed order: the renderer from the
  // shorthand, then the collider, then the listed ones.
  void setObject(GameObject& o, const Desc& d) {
    const Json& j = d.j;
    if (j.contains("tag")) {
      if (j["tag"].is_string())
        o.tag = j["tag"].get<std::string>();
      else
        problem(d.file, d.path + "/tag", "expected a string");
    }
    if (j.contains("layer")) {
      const Json& l = j["layer"];
      // checkWholeNumber() gives an error or nothing, so the negated test means the number fits an
      // int and can be read. Both 8 and "hand" lead to layer 8, while 32 is refused.
      if (l.is_number() && !checkWholeNumber<int>(l) && readWholeNumber<int>(l) >= 0 && readWholeNumber<int>(l) < 32) {
        o.layer = readWholeNumber<int>(l);
      } else if (l.is_string() && kLayerNames.count(l.get<std::string>())) {
        o.layer = kLayerNames.find(l.get<std::string>())->second;
      } else {
        problem(d.file, d.path + "/layer", "expected a layer index 0..31 or a layer name");
      }
    }
    if (j.contains("active")) {
      if (j["active"].is_boolean())
        o.setActive(j["active"].get<bool>());
      else
        problem(d.file, d.path + "/active", "expected true or false");
    }
    Vec3 v;
    if (readVec<3>(j, "position", v, d)) o.transform().setLocalPosition(v);
    if (readVec<3>(j, "rotation", v, d)) o.transform().setLocalEulerAngles(v);
    if (readVec<3>(j, "scale", v, d)) o.transform().setLocalScale(v);

    // Shorthands for the look and the collision volume.
    if (j.contains("mesh") || j.contains("color") || j.contains("texture")) {
      // Written out as component JSON so that the shorthand passes the same checks as a listed
      // component. "unlit" is carried along but does not bring about a renderer by itself. The
      // keys keep their names, so a problem such as one at "/objects/0/color" still points at the
      // source.
      Json mr = {{"type", "MeshRenderer"}};
      for (const char* k : {"mesh", "color", "texture", "unlit"})
        if (j.contains(k)) mr[k] = j[k];
      addComponent(o, mr, d, d.path);
    }
    if (j.contains("collider")) {
      const Json& c = j["collider"];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        problem(d.file, d.path + "/collider", "collider needs a type: box, sphere or capsule");
      } else {
        static const std::map<std::string, std::string, std::less<>> kTypes = {
            {"box", "BoxCollider"}, {"sphere", "SphereCollider"}, {"capsule", "CapsuleCollider"}};
        auto t = kTypes.find(c["type"].get<std::string>());
        if (t == kTypes.end()) {
          problem(d.file, d.path + "/collider/type", "unknown collider type '" + c["type"].get<std::string>() + "'");
        } else {
          // Works on a copy because the description is const. {"type": "sphere", "trigger": true}
          // becomes {"type": "SphereCollider", "isTrigger": true}.
          Json cc = c;
          cc["type"] = t->second;
          if (cc.contains("trigger")) {
            cc["isTrigger"] = cc["trigger"];
            cc.erase("trigger");
          }
          addComponent(o, cc, d, d.path + "/collider");
        }
      }
    }
    if (j.contains("components")) {
      if (!j["components"].is_array()) {
        problem(d.file, d.path + "/components", "components must be an array");
      } else {
        for (size_t i = 0; i < j["components"].size(); ++i)
          addComponent(o, j["components"][i], d, d.path + "/components/" + std::to_string(i));
      }
    }
  }

  // Creates a component by type name, fills it from the JSON and hands it to the object. A bad key
  // or value is noted and skipped, so the remaining keys are still checked.
  void addComponent(GameObject& o, const Json& c, const Desc& d, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      problem(d.file, path, "a component needs a string 'type'");
      return;
    }
    std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type) {
      problem(d.file, path + "/type", "unknown component type '" + typeName + "'");
      return;
    }
    auto comp = ComponentRegistry::instance().create(typeName);
    // Taken before the component is moved into the object at the end; the queued references keep
    // its address.
    Component& ref = *comp;
    for (auto& [key, value] : c.items()) {
      std::string kp = path + "/" + key;
      if (key == "type" || key == "comment") continue;
      if (key == "enabled") {
        if (value.is_boolean())
          ref.setEnabled(value.get<bool>());
        else
          problem(d.file, kp, "expected true or false");
        continue;
      }
      if (const FieldSpec* f = type->findField(key)) {
        // The check comes before set(), so a field is only given a value that passed it.
        if (auto e = f->check(value)) {
          problem(d.file, kp, typeName + "." + key + " (" + f->typeName + "): " + *e);
          continue;
        }
        f->set(ref, value);
        // Whether the handler's target exists can only be told later, so bindings are queued one
        // by one, with the array index in the path for a list.
        if (f->typeName == "handler" || f->typeName == "handler[]") {
          if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i)
              bindings_.push_back({FieldTraits<HandlerBinding>::read(value[i]), d.file, kp + "/" + std::to_string(i)});
          } else {
            bindings_.push_back({FieldTraits<HandlerBinding>::read(value), d.file, kp});
          }
        }
        continue;
      }
      if (const RefSpec* r = type->findRef(key)) {
        refs_.push_back({&ref, r, value, d.file, kp});
        continue;
      }
      problem(d.file, kp, "component '" + typeName + "' has no field '" + key + "'");
    }
    // Catches a required reference whose key is missing altogether. One that is written as null is
    // caught in resolveOne().
    for (const RefSpec& r : type->refs)
      if (r.required && !c.contains(r.name))
        problem(d.file, path, typeName + "." + r.name + ": this reference must name an object");
    o.addComponent(std::move(comp));
  }

  // Settles one id. For a list, v and path belong to the single item, while pr describes the whole
  // reference.
  void resolveOne(Scene& scene, const PendingRef& pr, const Json& v, const std::string& path) {
    if (v.is_null()) {
      if (pr.spec->required) problem(pr.file, path, "'" + pr.spec->name + "' must name an object, not null");
      // A single reference is bound to null explicitly. In a list, a null item is passed over and
      // binds nothing.
      if (!pr.spec->list) pr.spec->bind(*pr.component, nullptr);
      return;
    }
    if (!v.is_string()) {
      problem(pr.file, path, "a reference is an object id (string) or null");
      return;
    }
    std::string id = v.get<std::string>();
    GameObject* target = scene.findById(id);
    if (!target) {
      problem(pr.file, path, "no object with id '" + id + "'");
      return;
    }
    // Asked before binding, so a reference is not bound to an object without the component it
    // needs.
    if (!pr.spec->accepts(*target)) {
      problem(pr.file, path, "object '" + id + "' lacks the component that '" + pr.spec->name + "' needs");
      return;
    }
    // For a list this runs once per accepted id, in the order of the file.
    pr.spec->bind(*pr.component, target);
  }

  // Must run after the objects, their components and the attachments are in place, since it looks
  // up ids and asks targets for components.
  void resolve(Scene& scene) {
    for (auto& pr : refs_) {
      if (pr.spec->list) {
        if (!pr.value.is_array()) {
          problem(pr.file, pr.path, "'" + pr.spec->name + "' is a list: expected an array of ids");
          continue;
        }
        for (size_t i = 0; i < pr.value.size(); ++i) resolveOne(scene, pr, pr.value[i], pr.path + "/" + std::to_string(i));
      } else {
        if (pr.value.is_array()) {
          problem(pr.file, pr.path, "'" + pr.spec->name + "' takes one id, not a list");
          continue;
        }
        resolveOne(scene, pr, pr.value, pr.path);
      }
    }
    for (auto& b : bindings_)
      if (auto e = checkBinding(scene, b.binding)) problem(b.file, b.path, "button binding: " + *e);
  }

  fs::path baseDir_;
  // Parsed files by canonical path. Entries are not removed, because callers hold pointers into
  // them.
  std::map<std::string, Json> cache_;
  // Files whose reading has begun or ended; a file included from two places is gathered once,
  // though its objects are expanded at both.
  std::set<std::string> collected_;
  std::vector<std::string> stack_;
  struct Template {
    Json json;
    std::string file;
    fs::path dir;
  };
  std::map<std::string, Template> templates_;
  bool tooMany_ = false;
  std::vector<PendingRef> refs_;
  std::vector<PendingBinding> bindings_;
  std::vector<Attach> attaches_;
};

}  // namespace

// The problems are tested twice: run() leaves them in the list, while build() signals them by
// returning null. On success the caller owns the scene.
std::unique_ptr<Scene> SceneLoader::load(const fs::path& file, std::string name, int buildIndex) {
  Builder b(file);
  b.run(file);
  if (!b.problems.empty()) throw SceneLoadError(b.problems);
  auto scene = b.build(std::move(name), buildIndex);
  if (!scene) throw SceneLoadError(b.problems);
  return scene;
}

// Does a full load and throws the scene away, so it finds what a real load would. An empty result
// means the file loaded.
std::vector<SceneProblem> SceneLoader::check(const fs::path& file) {
  try {
    load(file, "check", -1);
  } catch (const SceneLoadError& e) {
    return e.problems();
  } catch (const std::exception& e) {  // a component refusing its values in a way of its own
    return {{file.filename().string(), "", std::string("cannot be built: ") + e.what()}};
  }
  return {};
}

// Faults that leave no list to go through are thrown at once; bad entries are collected and thrown
// together, so a partial list is never returned.
std::vector<SceneEntry> SceneLoader::readManifest(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw SceneLoadError({{file.string(), "", "cannot open the scene list"}});
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = SceneJson::parse(text.str());
  if (!parsed.value) throw SceneLoadError({{file.string(), parsed.path, parsed.message}});
  Json j = std::move(*parsed.value);
  std::vector<SceneEntry> out;
  std::vector<SceneProblem> problems;
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    throw SceneLoadError({{file.string(), "/scenes", "expected an array of scenes"}});
  for (size_t i = 0; i < j["scenes"].size(); ++i) {
    auto& s = j["scenes"][i];
    // Each contains() comes before the matching lookup because s is not const, and operator[]
    // would add a missing key as null. The index must be a whole number that fits an int, so 1.5
    // is refused.
    if (!s.is_object() || !s.contains("index") || !s["index"].is_number() || checkWholeNumber<int>(s["index"]) || !s.contains("name") ||
        !s["name"].is_string() || !s.contains("file") || !s["file"].is_string()) {
      problems.push_back({file.string(), "/scenes/" + std::to_string(i), "expected {index, name, file}"});
      continue;
    }
    out.push_back({readWholeNumber<int>(s["index"]), s["name"].get<std::string>(), s["file"].get<std::string>()});
  }
  if (!problems.empty()) throw SceneLoadError(problems);
  return out;
}

SceneManager::Builder SceneLoader::builder(fs::path scenesDir) {
  // The folder is captured by value, since the returned function is called after this one has
  // ended.
  return [scenesDir](const SceneEntry& e) { return load(scenesDir / e.file, e.name, e.buildIndex); };
}

}  // namespace zk
