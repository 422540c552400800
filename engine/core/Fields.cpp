// The registry of named fields for automation scripts.
#include "core/Fields.h"

#include <map>

namespace engine::Fields {
namespace {
// Keeps pairs of accessors in one process-wide map sorted by name, so Names comes out in order and
// lookups take a string_view without building a string. Get and Set treat an empty accessor like
// an unknown name and answer nullopt or false.
struct Entry {
  Getter get;
  Setter set;
};
std::map<std::string, Entry, std::less<>>& Table() {
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}
}  // namespace

// Registering a name again replaces both accessors, so leaving out the setter the second time
// makes the field read-only.
void Register(std::string name, Getter get, Setter set) { Table()[std::move(name)] = {std::move(get), std::move(set)}; }

void Unregister(std::string_view name) {
  auto it = Table().find(name);
  if (it != Table().end()) Table().erase(it);
}

std::optional<std::string> Get(std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end() || !it->second.get) return std::nullopt;
  return it->second.get();
}

bool Set(std::string_view name, const std::string& value) {
  auto it = Table().find(name);
  if (it == Table().end() || !it->second.set) return false;
  return it->second.set(value);
}

bool Exists(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

void Clear() { Table().clear(); }

}  // namespace engine::Fields
