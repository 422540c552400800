// Dear ImGui's OpenGL 3 renderer backend, compiled here against our GL loader (libepoxy) instead
// of the package's built-in loader, so it works in every context epoxy can drive (GLX and EGL).
// The source ships with the libimgui-dev package; CMake passes its path.
#include <epoxy/gl.h>

#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM
#include IMGUI_OPENGL3_BACKEND_SOURCE
