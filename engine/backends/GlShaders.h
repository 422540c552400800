// Internal to engine_backends: the shader bodies (see GlCommon.h for the #version prefix).
#pragma once

namespace engine::gl::shaders {

/// Lit (or unlit) meshes with a picture, the main light, ambient light, shadows, emission.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// The same look lit at the vertices, with only the picture and the shadow looked up per pixel:
/// for software rasterisers, where triangles are a few pixels and every pixel's shading is paid
/// on the CPU (about three times cheaper a pixel).
extern const char* const kMeshVertexLitVertex;
extern const char* const kMeshVertexLitFragment;
/// Depth only, from the light, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky: a full-view triangle with a gradient and sun glow, or a picture.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// The outline glow: meshes pushed outward by a width in pixels, in one colour.
extern const char* const kGlowVertex;
extern const char* const kGlowFragment;
/// User interface triangles in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
