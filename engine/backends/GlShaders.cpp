// Shader bodies, in the subset of GLSL shared by 3.30 core and ES 3.00: in/out, texture(),
// explicit float literals, no implicit int-to-float conversions, one output named fragColor.
#include "backends/GlShaders.h"

namespace engine::gl::shaders {

// Pairs with kMeshFragment, so its outputs must keep the names and types of that shader's inputs.
// vNormal goes out unnormalised, because interpolation changes its length and the fragment stage
// normalises it again. A zero normal gets no shadow offset, as normalize is undefined for it.
// vShadowPos stays in clip space, and the fragment stage divides by w and maps it to 0..1. Texture
// coordinates are scaled first and then moved: 0.5 with scale 2 and offset 0.25 reads 1.25.
const char* const kMeshVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
uniform float uShadowNormalOffset;  // world units: the shadow lookup starts this far off the surface
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPos;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  // Looking the shadow up a little off the surface keeps a surface from shadowing itself
  // (stripes) across the filter's width.
  vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
  vShadowPos = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";

// The alpha test comes before the lighting, so discarded pixels skip that work. Back faces flip
// the normal, which lights both sides of a thin mesh. Points outside the shadow map or past its
// far end count as lit. The soft taps sit at -1.5, -0.5, 0.5 and 1.5 texels, centred on the point.
// With uShadowStrength 0.6 a fully shadowed point keeps 0.4 of the main light, while ambient light
// and emission are untouched. Smoothness 0 to 1 takes the highlight's exponent from 2 to 2048.
// Emission is added before the premultiply, so it fades with alpha too.
const char* const kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPos;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;      // the way the light travels
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uSmoothness;
uniform float uMetallic;
uniform int uLit;
uniform int uReceiveShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;  // 1 / shadow map size
uniform int uShadowSoft;
uniform int uAlphaTest;
uniform float uAlphaCutoff;
uniform int uPremultiply;
out vec4 fragColor;

float ShadowAt(vec3 p) {
  float lit = 0.0;
  if (uShadowSoft == 1) {
    // 4 x 4 taps, each a hardware-filtered 2 x 2 comparison: soft edges.
    for (int y = -1; y <= 2; ++y)
      for (int x = -1; x <= 2; ++x)
        lit += texture(uShadowMap, vec3(p.xy + (vec2(float(x), float(y)) - 0.5) * uShadowTexel, p.z));
    lit /= 16.0;
  } else {
    lit = texture(uShadowMap, p);
  }
  return lit;
}

void main() {
  vec4 albedo = uHasTexture == 1 ? texture(uTexture, vUv) * uColor : uColor;
  if (uAlphaTest == 1 && albedo.a < uAlphaCutoff) discard;
  vec3 color = albedo.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -normalize(uLightDir);
    float ndl = max(dot(n, l), 0.0);
    float shadow = 1.0;
    if (uReceiveShadows == 1 && ndl > 0.0) {
      vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
      if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
        shadow = mix(1.0, ShadowAt(p), uShadowStrength);
    }
    // Ambient from above is a little brighter than from below: rounder shapes.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float power = exp2(10.0 * uSmoothness + 1.0);
    float spec = pow(max(dot(n, h), 0.0), power) * (0.04 + 0.4 * uSmoothness * uSmoothness) * ndl;
    vec3 specColor = mix(vec3(1.0), albedo.rgb, uMetallic);
    vec3 diffuse = albedo.rgb * (1.0 - 0.5 * uMetallic);
    color = diffuse * (ambient + uLightColor * ndl * shadow) + specColor * uLightColor * spec * shadow;
  }
  color += uEmission;
  float a = albedo.a;
  if (uPremultiply == 1) color *= a;
  fragColor = vec4(color, a);
}
)";

// Built in variants (#define TEXTURED, SHADOWED, ALPHA_TEST put in front): a software
// rasteriser pays for every interpolated value and every lookup of every pixel, so a variant
// carries only what its meshes use. Untextured meshes get their whole colour at the vertices,
// split into the part the shadow leaves alone and the part it darkens.
const char* const kMeshVertexLitVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
uniform float uShadowNormalOffset;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uSmoothness;
uniform float uMetallic;
uniform int uLit;
uniform int uPremultiply;
#ifdef SHADOWED
out vec3 vShadowPos;  // the light's projection is orthographic: no divide
#endif
#ifdef TEXTURED
out vec2 vUv;
out vec3 vAmbient;   // ambient light (times the metal's darkening)
out vec3 vDirect;    // the main light, before shadow
out vec3 vSpecular;  // highlight, before shadow
#else
out vec3 vBase;      // colour the shadow leaves alone: ambient light and emission
out vec3 vLight;     // colour from the main light, darkened by the shadow
#endif
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec3 n = uNormalMatrix * aNormal;
  n = length(n) > 0.0 ? normalize(n) : vec3(0.0, 1.0, 0.0);
  vec3 ambient = vec3(1.0), direct = vec3(0.0), specular = vec3(0.0);
  float diffuseScale = 1.0;
  if (uLit == 1) {
    vec3 l = -normalize(uLightDir);
    float ndl = max(dot(n, l), 0.0);
    ambient = uAmbient * (0.8 + 0.2 * n.y);
    direct = uLightColor * ndl;
    vec3 v = normalize(uCameraPos - world.xyz);
    vec3 h = normalize(l + v);
    float power = exp2(10.0 * uSmoothness + 1.0);
    float spec = pow(max(dot(n, h), 0.0), power) * (0.04 + 0.4 * uSmoothness * uSmoothness) * ndl;
    specular = mix(vec3(1.0), uColor.rgb, uMetallic) * uLightColor * spec;
    diffuseScale = 1.0 - 0.5 * uMetallic;
  }
#ifdef SHADOWED
  vec4 s = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vShadowPos = s.xyz * 0.5 + 0.5;
#endif
#ifdef TEXTURED
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  vAmbient = ambient * diffuseScale;
  vDirect = direct * diffuseScale;
  vSpecular = specular;
#else
  float a = uPremultiply == 1 ? uColor.a : 1.0;
  vBase = (uColor.rgb * diffuseScale * ambient + uEmission) * a;
  vLight = (uColor.rgb * diffuseScale * direct + specular) * a;
#endif
  gl_Position = uViewProj * world;
}
)";

// Must be built with the same TEXTURED and SHADOWED defines as kMeshVertexLitVertex, since they
// decide which inputs exist. In the textured variant the highlight stays apart because the picture
// must not tint it, and the premultiply waits until here because alpha depends on the picture. In
// the untextured one vBase and vLight arrive already multiplied by alpha, so multiplying again
// would darken them twice. Its alpha test compares one uniform with another, so a mesh is kept or
// dropped whole. The shadow is a single lookup, without the wider soft filter.
const char* const kMeshVertexLitFragment = R"(
#ifdef SHADOWED
in vec3 vShadowPos;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
#ifdef TEXTURED
in vec2 vUv;
in vec3 vAmbient;
in vec3 vDirect;
in vec3 vSpecular;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform int uPremultiply;
#else
in vec3 vBase;
in vec3 vLight;
#endif
uniform vec4 uColor;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main() {
  float shadow = 1.0;
#ifdef SHADOWED
  vec3 p = vShadowPos;
  if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
    shadow = mix(1.0, texture(uShadowMap, p), uShadowStrength);
#endif
#ifdef TEXTURED
  vec4 albedo = texture(uTexture, vUv) * uColor;
#ifdef ALPHA_TEST
  if (albedo.a < uAlphaCutoff) discard;
#endif
  vec3 color = albedo.rgb * (vAmbient + vDirect * shadow) + vSpecular * shadow + uEmission;
  if (uPremultiply == 1) color *= albedo.a;
  fragColor = vec4(color, albedo.a);
#else
#ifdef ALPHA_TEST
  if (uColor.a < uAlphaCutoff) discard;
#endif
  fragColor = vec4(vBase + vLight * shadow, uColor.a);
#endif
}
)";

// Needs the same uModel and uLightViewProj that the lit shaders get, or their lookups compare
// against depths from another projection. The offset along the normal is applied only at lookup,
// so the map holds the true surface. The brackets make this two matrix-by-vector products instead
// of a full matrix product per vertex.
const char* const kShadowVertex = R"(
in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPos, 1.0)); }
)";

// The colour is a constant that carries no information. The depth the shadow map needs comes from
// gl_Position through the rasteriser, as nothing here writes gl_FragDepth.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kSkyVertex = R"(
out vec2 vPos;
void main() {
  // One triangle that covers the view: (-1,-1), (3,-1), (-1,3).
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vPos = p * 0.5 + 0.5;
  // Upside down, like every picture the frame is made of.
  gl_Position = vec4(p.x, -p.y, 1.0, 1.0);
}
)";

// The exponent is held at 0.01 or more because pow(0, 0) is undefined, and the sun's radius at
// 0.001 or more to avoid dividing by zero. With exponent 0.5 a height of 0.25 gives t = 0.5,
// halfway from horizon to top. Scaling the x distance by uAspect keeps the sun round on a wide
// view, and a sun alpha of 0 skips it. The noise relies on unsigned arithmetic wrapping, and moves
// a channel by at most half of one 8-bit step either way.
const char* const kSkyFragment = R"(
in vec2 vPos;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec2 uTexScale;     // covers the view keeping the picture's shape
uniform float uLod;         // the mipmap level read: the same at every pixel of the view
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform float uExponent;
uniform vec4 uSunColor;
uniform vec2 uSunPos;
uniform float uSunRadius;
uniform float uAspect;
out vec4 fragColor;
void main() {
  vec3 c;
  if (uUseTexture == 1) {
    vec2 uv = (vPos - 0.5) * uTexScale + 0.5;
    c = textureLod(uTexture, uv, uLod).rgb * uTint.rgb;
  } else {
    float t = pow(clamp(vPos.y, 0.0, 1.0), max(uExponent, 0.01));
    c = mix(uHorizon, uTop, t);
    if (uSunColor.a > 0.0) {
      vec2 d = (vPos - uSunPos) * vec2(uAspect, 1.0);
      float r = length(d) / max(uSunRadius, 0.001);
      float glow = exp(-r * r * 2.5) * 0.8 + smoothstep(0.3, 0.22, r) * 0.6;
      c = mix(c, uSunColor.rgb, clamp(glow * uSunColor.a, 0.0, 1.0));
    }
  }
  // A touch of noise against banding in the smooth gradient: a hash of the pixel's position in
  // whole numbers, which a software rasteriser works out in a fraction of the time of a sine.
  uvec2 q = uvec2(gl_FragCoord.xy);
  uint hash = q.x * 1664525u + q.y * 1013904223u;
  hash ^= hash >> 13;
  hash *= 0x5bd1e995u;
  hash ^= hash >> 15;
  float n = float(hash & 255u) / 255.0;
  c += (n - 0.5) / 255.0;
  fragColor = vec4(c, 1.0);
}
)";

// Projects the vertex and a point 0.01 mesh units further out, and the difference in pixels gives
// the direction to push. Clip space is two units wide, hence the 2.0 / uViewport: 4 pixels on an
// 800 pixel width is 0.01, and multiplying by clip.w cancels the later perspective divide, so the
// outline is equally wide near and far. Depth is left alone. A width of 0 draws the mesh in place,
// and vertices at the middle or with no direction on screen stay put, which avoids dividing by
// zero.
const char* const kGlowVertex = R"(
in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uCenter;       // mesh-space middle of the mesh
uniform vec2 uViewport;     // pixels
uniform float uWidth;       // pixels
void main() {
  vec4 clip = uViewProj * (uModel * vec4(aPos, 1.0));
  // Push each vertex away from the middle in screen space. Vertices at one place move
  // together (they share the direction), so the outline has no cracks at hard edges.
  vec3 dir = aPos - uCenter;
  float len = length(dir);
  if (uWidth > 0.0 && len > 1e-6) {
    vec4 clip2 = uViewProj * (uModel * vec4(aPos + dir / len * 0.01, 1.0));
    vec2 d = (clip2.xy / clip2.w - clip.xy / clip.w) * uViewport;
    float dl = length(d);
    if (dl > 1e-6) clip.xy += d / dl * uWidth * 2.0 / uViewport * clip.w;
  }
  gl_Position = clip;
}
)";

// Writes uColor as it is, with no premultiply, so the caller must supply it in the form its blend
// mode expects.
const char* const kGlowFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// aPos and uScreen must be in the same units, with y growing downwards in the finished picture. On
// an 800 by 600 screen the point (400, 150) becomes p = (0, -0.5) and is written as (0, 0.5).
// Every vertex has depth 0, so overlap is settled by drawing order.
const char* const kUiVertex = R"(
in vec2 aPos;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 p = aPos.xy / uScreen * 2.0 - 1.0;
  // Upside down, like the frame it is drawn into.
  gl_Position = vec4(p.x, -p.y, 0.0, 1.0);
}
)";

// The texture is always sampled, so plain coloured shapes need a white one bound, such as the
// cache's white texture. Alpha is multiplied like the other channels, and colour is not
// premultiplied here.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::gl::shaders
