/*
 * Parses JSON text through the library's event interface, so that a failure comes back as a
 * message and a JSON pointer. parse() hands the parser a PathSax, whose handlers pass events on to
 * the DOM builder and keep a stack of the open arrays and objects beside it. That stack gives both
 * the path for an error and the nesting depth to limit.
 */
#include "engine/scene_io/SceneJson.h"

#include <vector>

namespace zk {

namespace {

using Json = nlohmann::json;

// Builds the document as the library's own DOM builder does, keeping the path of the value
// being read, so an error can say where it is.
class PathSax {
 public:
  PathSax(Json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

  std::string path;
  std::string message;

  bool null() { return value(dom_.null()); }
  bool boolean(bool v) { return value(dom_.boolean(v)); }
  bool number_integer(Json::number_integer_t v) { return value(dom_.number_integer(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return value(dom_.number_unsigned(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return value(dom_.number_float(v, s)); }
  bool string(Json::string_t& v) { return value(dom_.string(v)); }
  bool binary(Json::binary_t& v) { return value(dom_.binary(v)); }
  bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
  bool key(Json::string_t& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() { return close(dom_.end_object()); }
  bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
  bool end_array() { return close(dom_.end_array()); }

  // A failing value has not been counted yet, so the path points at that value and not the one
  // after it. Id 406 is the library's number overflow; other errors keep the library's own text.
  bool parse_error(std::size_t position, const std::string& token, const Json::exception& e) {
    path = currentPath();
    if (e.id == 406)
      message = "number out of range: '" + token + "'";
    else
      message = std::string("JSON syntax: ") + e.what() + " (byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  struct Frame {
    bool array;
    std::size_t index = 0;
    std::string key;
  };

  // Escapes a key as JSON Pointer requires, so a slash inside a key is not taken for a level:
  // "a/b~c" becomes "a~1b~0c".
  static std::string escape(const std::string& key) {
    std::string out;
    for (char c : key) {
      if (c == '~')
        out += "~0";
      else if (c == '/')
        out += "~1";
      else
        out += c;
    }
    return out;
  }

  std::string currentPath() const {
    std::string p;
    for (auto& f : frames_) {
      p.push_back('/');
      p.append(f.array ? std::to_string(f.index) : escape(f.key));
    }
    return p;
  }

  // Runs before the DOM builder sees the bracket. With a limit of 2, the third "[" of "[[[" stops
  // the parse with path "/0/0".
  bool open(bool array) {
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      path = currentPath();
      message = "nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    frames_.push_back({array, 0, {}});
    return true;
  }
  // The frame goes first, so that value() advances the index of the parent and not of the
  // container just ended.
  bool close(bool ok) {
    frames_.pop_back();
    return value(ok);
  }
  // A value ended: the enclosing array moves on to its next item.
  bool value(bool ok) {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return ok;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int maxDepth_;
  std::vector<Frame> frames_;
};

}  // namespace

SceneJson::Result SceneJson::parse(std::string_view text, int maxDepth) {
  Result r;
  Json root;
  PathSax sax(root, maxDepth);
  bool ok = Json::sax_parse(text, &sax, Json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
  if (!ok) {
    r.path = sax.path;
    r.message = sax.message.empty() ? "JSON syntax: unreadable" : sax.message;
    return r;
  }
  r.value = std::move(root);
  return r;
}

}  // namespace zk
