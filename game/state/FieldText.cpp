// Text forms of field values for the automation scripts.
#include "state/FieldText.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "core/Fields.h"

namespace fieldtext {

// Turns field values into text and back, and ties a variable to a name so that text can read and
// change it. Format and Parse are overload sets chosen by the field's type, with the list and
// vector parsers going through Split. Bind registers two closures that hold a reference to the
// field: one formats its current value, the other parses into a temporary and assigns only on
// success, so refused text leaves the field as it was.
std::string Format(int v) { return std::to_string(v); }
std::string Format(bool v) { return v ? "true" : "false"; }
std::string Format(const std::string& v) { return v; }

std::string Format(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

std::string Format(const std::vector<std::string>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i];
  return s;
}

std::string Format(engine::Vector3 v) {
  std::ostringstream o;
  o << v.x << "," << v.y << "," << v.z;
  return o.str();
}

bool Parse(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  // The int range is tested separately because long may be wider than int. Trailing characters are
  // refused, so "12x" fails, while strtol itself skips leading white space.
  if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool Parse(const std::string& text, bool& out) {
  if (text == "true" || text == "True" || text == "1") return out = true, true;
  if (text == "false" || text == "False" || text == "0") return out = false, true;
  return false;
}

bool Parse(const std::string& text, std::string& out) {
  out = text;
  return true;
}

// Gives one part more than there are commas, keeping empty ones: "a,,b" gives "a", "" and "b".
// Empty text gives no parts at all, which is how an empty list reads back.
static std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::string cur;
  for (char c : text) {
    if (c == ',') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

bool Parse(const std::string& text, std::vector<int>& out) {
  std::vector<int> v;
  for (const std::string& p : Split(text)) {
    int x;
    if (!Parse(p, x)) return false;
    v.push_back(x);
  }
  // Reached only when all parts parsed, so "1,x,3" fails without touching out.
  out = std::move(v);
  return true;
}

bool Parse(const std::string& text, std::vector<std::string>& out) {
  out = Split(text);
  return true;
}

bool Parse(const std::string& text, engine::Vector3& out) {
  auto parts = Split(text);
  if (parts.size() != 3) return false;
  engine::Vector3 v;
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    v[i] = std::strtof(parts[static_cast<size_t>(i)].c_str(), &end);
    if (*end != '\0') return false;
  }
  out = v;
  return true;
}

template <class T> void Bind(const std::string& name, T& field) {
  engine::Fields::Register(
      name, [&field] { return Format(field); },
      [&field](const std::string& text) {
        T v{};
        if (!Parse(text, v)) return false;
        field = v;
        return true;
      });
}

// The body of Bind is in this file, so each bindable type needs a line here as well as a Format
// and a Parse overload; otherwise a use elsewhere compiles but does not link.
template void Bind<int>(const std::string&, int&);
template void Bind<bool>(const std::string&, bool&);
template void Bind<std::string>(const std::string&, std::string&);
template void Bind<std::vector<int>>(const std::string&, std::vector<int>&);
template void Bind<std::vector<std::string>>(const std::string&, std::vector<std::string>&);
template void Bind<engine::Vector3>(const std::string&, engine::Vector3&);

}  // namespace fieldtext
