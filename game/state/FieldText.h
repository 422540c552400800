// Text forms of the record's field types for the automation scripts: ints in decimal, bools as
// true/false, lists comma-separated, vectors as x,y,z. Binding registers a named field whose
// value a script can print, check and set (as a screen would, without saving it).
#pragma once
#include <string>
#include <vector>

#include "core/Math.h"

namespace fieldtext {

std::string Format(int v);
std::string Format(bool v);
std::string Format(const std::string& v);
std::string Format(const std::vector<int>& v);
std::string Format(const std::vector<std::string>& v);
std::string Format(engine::Vector3 v);

bool Parse(const std::string& text, int& out);
bool Parse(const std::string& text, bool& out);
bool Parse(const std::string& text, std::string& out);
bool Parse(const std::string& text, std::vector<int>& out);
bool Parse(const std::string& text, std::vector<std::string>& out);
bool Parse(const std::string& text, engine::Vector3& out);

/// Registers `field` under `name` for print, expect and set. The field must outlive the binding
/// or be unbound (engine::Fields::Unregister) first.
template <class T> void Bind(const std::string& name, T& field);

}  // namespace fieldtext
