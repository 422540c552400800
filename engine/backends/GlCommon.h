// Internal to engine_backends: the OpenGL loader, shader programs and the context facts the GL
// code shares. Not for other layers (it brings in the GL headers).
//
// Shaders are written once in the common subset of GLSL 3.30 core and GLSL ES 3.00; the
// #version line (and the ES precision lines) are put in front at run time for the context we got.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine::gl {

/// What kind of context is current.
struct ContextInfo {
  bool gles = false;
  int major = 3, minor = 3;
  std::string versionText;
  std::string rendererText;
};

/// The text put before every shader body for this context.
std::string ShaderPrefix(const ContextInfo& info);

/// A shader program, built (compiled and linked) the first time it is used, and its uniform
/// locations (looked up once by name). A driver keeps every program's compiled code for as long
/// as the program lives, and Mesa's software rasteriser its compiler's forms of it too (hundreds
/// of kilobytes to megabytes each): a screen pays only for the programs it draws with.
class Program {
 public:
  /// `context` is the renderer's; it must outlive the program and be filled before first use.
  Program(const ContextInfo& context, std::string vertexBody, std::string fragmentBody, std::string name);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// Builds it unless built; false (and the compiler's log) when it does not build, then and
  /// on every later call.
  bool Build(std::string* error);
  /// Builds it unless built and makes it the current program; false (logged the first time)
  /// when it does not build.
  bool Use();
  bool built() const { return id_ != 0; }
  GLint Uniform(const char* name);
  GLuint id() const { return id_; }
  const std::string& name() const { return name_; }

 private:
  // Compiles and links: "" or what went wrong.
  std::string Link();

  const ContextInfo& context_;
  std::string vertexBody_, fragmentBody_, name_;
  GLuint id_ = 0;
  bool failed_ = false;
  std::string error_;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl
