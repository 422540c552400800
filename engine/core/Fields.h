// Named fields for the automation scripts: the game registers readable (and some settable)
// values such as "App.GoldStore" or "Globe.nextSceneName"; scripts print, check and set them.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Fields {

using Getter = std::function<std::string()>;
/// Sets from text; returns false if the text is not a valid value.
using Setter = std::function<bool(const std::string&)>;

void Register(std::string name, Getter get, Setter set = nullptr);
void Unregister(std::string_view name);
std::optional<std::string> Get(std::string_view name);
/// False if the field is unknown, read-only or the value does not parse.
bool Set(std::string_view name, const std::string& value);
bool Exists(std::string_view name);
std::vector<std::string> Names();
void Clear();

}  // namespace engine::Fields
