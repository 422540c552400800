// Shader compiling and linking with readable errors.
#include "backends/GlCommon.h"

#include <utility>
#include <vector>

#include "core/Log.h"

namespace engine::gl {
namespace {

// Turns shader source into a linked GL program on first need and remembers the outcome. Use goes
// through Build, which runs Link at most once; Link puts the context's prefix before both bodies,
// compiles them here and links the result. Failure travels as text: a zero shader plus its log
// becomes a non-empty message, kept in error_ so that later calls repeat it without compiling
// again.
GLuint Compile(GLenum type, const std::string& source, std::string* log) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // With a reported length of 0 the buffer still holds one zero byte, so it reads as an empty
    // string.
    std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, buf.data());
    if (log) *log = buf.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::string ShaderPrefix(const ContextInfo& info) {
  if (info.gles)
    return "#version 300 es\n"
           "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

// Makes no GL call, so a program can be constructed before the context facts are filled in.
Program::Program(const ContextInfo& context, std::string vertexBody, std::string fragmentBody, std::string name)
    : context_(context),
      vertexBody_(std::move(vertexBody)),
      fragmentBody_(std::move(fragmentBody)),
      name_(std::move(name)) {}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(std::string* error) {
  if (!id_ && !failed_) {
    error_ = Link();
    // Link puts the program's name and stage in each failure message, so even an empty driver log
    // counts as failure.
    failed_ = !error_.empty();
  }
  if (failed_ && error) *error = error_;
  return !failed_;
}

bool Program::Use() {
  if (!id_) {
    // Read before Build, which sets failed_; a failure already met through Build is not logged
    // here.
    const bool firstTry = !failed_;
    std::string error;
    if (!Build(&error)) {
      if (firstTry) Log::Error(error);
      return false;
    }
  }
  glUseProgram(id_);
  return true;
}

std::string Program::Link() {
  std::string prefix = ShaderPrefix(context_), log;
  GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertexBody_, &log);
  if (!vs) return name_ + " vertex shader: " + log;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + fragmentBody_, &log);
  if (!fs) {
    glDeleteShader(vs);
    return name_ + " fragment shader: " + log;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  // Attribute slots are fixed for every program: position 0, normal 1, uv 2, colour 3.
  glBindAttribLocation(id, 0, "aPos");
  glBindAttribLocation(id, 1, "aNormal");
  glBindAttribLocation(id, 2, "aUv");
  glBindAttribLocation(id, 3, "aColor");
  // Slot bindings take effect only at linking, so they must come before this call.
  glLinkProgram(id);
  // Detached and deleted, the shaders' compiled code and source are freed now; while attached
  // they would live as long as the program.
  glDetachShader(id, vs);
  glDetachShader(id, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(id, len, nullptr, buf.data());
    glDeleteProgram(id);
    return name_ + " link: " + buf.data();
  }
  // Set only after a successful link, so a non-zero id_ means a usable program.
  id_ = id;
  return "";
}

// Call after a successful Build: a lookup on program 0 gives -1, and the map would keep it. Names
// the program lacks are cached as -1 too.
GLint Program::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine::gl
