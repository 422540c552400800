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

/// A linked program and its uniform locations (looked up once by name).
class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// Compiles and links; false (and the compiler's log) on failure.
  bool Build(const ContextInfo& info, const char* vertexBody, const char* fragmentBody, const char* name,
             std::string* error);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl
