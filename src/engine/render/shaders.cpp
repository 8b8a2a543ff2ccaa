/*
 * Holds GLSL sources in vertex and fragment pairs for the lit scene, the shadow map's depth, the
 * sky, the UI and the final edge smoothing. The texts carry no #version line or default float
 * precision, so a header has to be put in front of them before they compile. Variants of the scene
 * fragment are chosen by names defined in that header, and SHADOW_TAPS must be a number in all of
 * them, because GLSL ES rejects an undefined name in #if. Outputs of a vertex stage match its
 * fragment stage by name and type, so the two must be changed together.
 */
#include "engine/render/shaders.h"

namespace tipper::shaders {

// The texture transform scales by xy, then shifts by zw: a coordinate of 0.5 with scale 2 and
// offset 0.25 becomes 1.25. vShadow is used without a divide by w, which holds because the sun's
// projection is orthographic and w stays 1; a perspective light would need the divide. Normals
// have a matrix of their own, since uneven scaling would tilt them if they went through uModel.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(uNormalMatrix * aNormal);
  vWorld = world.xyz;
  vNormal = normal;
  vColor = aColor;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  // Pushing the lookup out along the normal keeps lit faces free of acne.
  vShadow = (uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz;
  gl_Position = uViewProjection * world;
}
)";

const char* const kSceneFragment = R"(
uniform vec4 uColor;
uniform vec4 uHorizonColor;
uniform sampler2D uMainTex;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), on
uniform int uPointCount;
uniform vec4 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform vec4 uSpotPosition;
uniform vec4 uSpotDirection;
uniform vec3 uSpotColor;
uniform float uTime;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vShadow;
out vec4 fragColor;

float Shadow() {
  if (uShadowOn < 0.5 || vShadow.x <= 0.0 || vShadow.x >= 1.0 || vShadow.y <= 0.0 ||
      vShadow.y >= 1.0 || vShadow.z >= 1.0) {
    return 1.0;
  }
#if SHADOW_TAPS >= 4
  vec2 o = uShadowTexel * 0.75;
  float lit = texture(uShadowMap, vec3(vShadow.xy + vec2(-o.x, -o.y), vShadow.z)) +
              texture(uShadowMap, vec3(vShadow.xy + vec2(o.x, -o.y), vShadow.z)) +
              texture(uShadowMap, vec3(vShadow.xy + vec2(-o.x, o.y), vShadow.z)) +
              texture(uShadowMap, vec3(vShadow.xy + vec2(o.x, o.y), vShadow.z));
  lit *= 0.25;
#else
  float lit = texture(uShadowMap, vShadow);
#endif
  // Fade out towards the edge of the map rather than stopping on a line.
  vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
  float fade = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
  // The strength is how much darker a shadow looks, so it works on the screen's
  // scale; the sun's light it leaves is linear (squared, as for the lights).
  float shown = mix(1.0, mix(1.0 - uShadowStrength, 1.0, lit), fade);
  return shown * shown;
}

#if defined(LAMPS)
vec3 Lamps(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPosition[i].xyz - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
    sum += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
  }
  if (uSpotPosition.w > 0.0) {
    vec3 d = uSpotPosition.xyz - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float cone = smoothstep(uSpotDirection.w, mix(uSpotDirection.w, 1.0, 0.25),
                            dot(-l, uSpotDirection.xyz));
    float fall = clamp(1.0 - dist / uSpotPosition.w, 0.0, 1.0);
    sum += uSpotColor * cone * fall * max(dot(n, l), 0.0);
  }
  return sum;
}
#endif

// Light adds up in linear terms and goes back to the screen's gamma once; the
// colours it falls on stay as shown, since a product is the same either way.
// The gamma is taken as 2: a square root costs a fraction of a power here.
vec3 ToScreen(vec3 linearLight) { return sqrt(linearLight); }

// A filmic shoulder: as authored up to the knee; above it, brightness rolls
// off towards white instead of clipping, so sunlit snow keeps its grain. The
// largest channel sets the scale, which keeps hue and saturation.
const float kToneKnee = 0.7;
vec3 ToneMap(vec3 color) {
  float top = max(color.r, max(color.g, color.b));
  if (top <= kToneKnee) return color;
  float over = top - kToneKnee;
  float mapped = kToneKnee + over / (1.0 + over / (1.0 - kToneKnee));
  return color * (mapped / top);
}

vec3 Fog(vec3 color) {
  float f = clamp((length(vWorld - uEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  return mix(color, uFogColor, f);
}

void main() {
  vec4 base = uColor * vColor;
#if defined(TEXTURED)
  base *= texture(uMainTex, vUv);
#endif
#if defined(LIT)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float sun = max(dot(n, -uSunDirection), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#if defined(SHADOWED)
  float shade = sun > 0.0 ? Shadow() : 1.0;
#else
  float shade = 1.0;
#endif
  vec3 light = ambient + uSunColor * sun * shade;
#if defined(LAMPS)
  light += Lamps(n);
#endif
  fragColor = vec4(Fog(ToneMap(base.rgb * ToScreen(light))), base.a);
#elif defined(WATER)
  vec2 p = vWorld.xz;
  vec3 n = normalize(vec3(0.06 * sin(p.x * 0.9 + uTime * 1.3) + 0.04 * sin(p.y * 1.7 - uTime),
                          1.0,
                          0.06 * sin(p.y * 0.8 + uTime * 1.1) + 0.04 * sin(p.x * 1.9 + uTime)));
  vec3 v = normalize(uEye - vWorld);
  float fresnel = 0.75 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
  vec3 color = mix(base.rgb, uHorizonColor.rgb, fresnel);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, 0.8);
  float glint = pow(max(dot(reflect(uSunDirection, n), v), 0.0), 90.0);
  vec3 light = ambient + uSunColor * max(-uSunDirection.y, 0.0) * Shadow();
  vec3 lit = ToneMap(color * ToScreen(light) + ToScreen(uSunColor) * glint);
  fragColor = vec4(Fog(lit), mix(base.a, 1.0, fresnel));
#else
  fragColor = vec4(Fog(base.rgb), base.a);
#endif
}
)";

// Reads only the position, at the same location 0 as kSceneVertex, so the same mesh buffers serve
// both. Positions are written without the normal offset: that shift belongs to the lookup in the
// scene shader, and applying it here as well would move caster and receiver together and undo its
// effect.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// The rasteriser writes the depth by itself, so the colour is only a constant. No texture is
// sampled and nothing is discarded, which means a caster with see-through texels still throws the
// solid shadow of its triangles.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give the corners (-1,-1),
// (3,-1) and (-1,3), which cover the screen with one triangle. Depth comes out as exactly 1, so
// against a buffer cleared to 1 the depth test has to accept equal values. Dividing by w here is
// sound because gl_Position.w is 1 throughout, so vFar is interpolated linearly over the far
// plane.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vFar;
void main() {
  // One triangle over the whole screen, at the far plane.
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vFar = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The power of 0.55 lets the top colour in quickly: at a height of 0.1 the mix is already about 28
// percent. Below the horizon the darker haze is complete at -0.25. The sun is a tight disc, power
// 800, inside a wide faint glow, power 12; its cosine is held at zero or above because pow is
// undefined for a negative base. The result gets no tone mapping or square root, so the sky
// colours are used as screen colours.
const char* const kSkyFragment = R"(
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
in vec3 vFar;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vFar - uEye);
  float up = max(d.y, 0.0);
  vec3 color = mix(uHorizon, uTop, pow(up, 0.55));
  // Below the horizon the haze darkens a little, so the world never ends in a line.
  color = mix(color, uHorizon * 0.9, clamp(-d.y * 4.0, 0.0, 1.0));
  float sun = max(dot(d, -uSunDirection), 0.0);
  color += uSunColor * (pow(sun, 800.0) * 2.0 + pow(sun, 12.0) * 0.12);
  fragColor = vec4(color, 1.0);
}
)";

// Positions are pixels from the top left with y pointing down, hence the flipped y: on a 1280x720
// screen (0,0) goes to (-1,1) and (640,360) to the centre. uScreen must be the size the lists were
// laid out for, or the UI is stretched, and neither side may be zero.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                     0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
uniform sampler2D uTexture;
uniform float uText;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uText > 0.5 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
}
)";

// The same buffer-free triangle as the sky's; its corners at 3 map to 2 in vUv, so the visible
// part runs from 0 to 1. kFxaaFragment fetches by gl_FragCoord but samples by vUv, so the viewport
// must start at the origin and match the scene texture's size, with uTexel one over that size. It
// also samples half a texel across an edge to get the mean of both sides, which needs linear
// filtering. Low contrast returns early: with a brightest tap of 0.8 the range must reach 0.1.
const char* const kFxaaVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Edge smoothing on the finished picture: find where brightness changes
// sharply, then blend along the edge by how far its ends lie.
const char* const kFxaaFragment = R"(
uniform sampler2D uScene;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  // The five taps sit on texel centres: fetched whole, with no filtering to pay for.
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 m = texelFetch(uScene, p, 0).rgb;
  float lm = Luma(m);
  float ln = Luma(texelFetch(uScene, min(p + ivec2(0, 1), last), 0).rgb);
  float ls = Luma(texelFetch(uScene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb);
  float le = Luma(texelFetch(uScene, min(p + ivec2(1, 0), last), 0).rgb);
  float lw = Luma(texelFetch(uScene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb);
  float lo = min(lm, min(min(ln, ls), min(le, lw)));
  float hi = max(lm, max(max(ln, ls), max(le, lw)));
  float range = hi - lo;
  if (range < max(0.05, hi * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  bool horizontal = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
  float positive = horizontal ? ln : le;
  float negative = horizontal ? ls : lw;
  float step = horizontal ? uTexel.y : uTexel.x;
  bool towardsPositive = abs(positive - lm) >= abs(negative - lm);
  float across = towardsPositive ? step : -step;
  float edgeLuma = 0.5 * (lm + (towardsPositive ? positive : negative));
  float gradient = 0.25 * abs((towardsPositive ? positive : negative) - lm);
  vec2 along = horizontal ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
  vec2 start = vUv + (horizontal ? vec2(0.0, across * 0.5) : vec2(across * 0.5, 0.0));
  vec2 p1 = start - along, p2 = start + along;
  float d1 = Luma(texture(uScene, p1).rgb) - edgeLuma;
  float d2 = Luma(texture(uScene, p2).rgb) - edgeLuma;
  bool done1 = abs(d1) >= gradient, done2 = abs(d2) >= gradient;
  for (int i = 0; i < 6 && !(done1 && done2); ++i) {
    if (!done1) {
      p1 -= along * 1.5;
      d1 = Luma(texture(uScene, p1).rgb) - edgeLuma;
      done1 = abs(d1) >= gradient;
    }
    if (!done2) {
      p2 += along * 1.5;
      d2 = Luma(texture(uScene, p2).rgb) - edgeLuma;
      done2 = abs(d2) >= gradient;
    }
  }
  float dist1 = horizontal ? vUv.x - p1.x : vUv.y - p1.y;
  float dist2 = horizontal ? p2.x - vUv.x : p2.y - vUv.y;
  bool nearer1 = dist1 < dist2;
  float nearest = min(dist1, dist2);
  bool centreBelow = lm - edgeLuma < 0.0;
  bool correct = ((nearer1 ? d1 : d2) < 0.0) != centreBelow;
  float offset = correct ? 0.5 - nearest / (dist1 + dist2) : 0.0;
  float lumaAvg = (ln + ls + le + lw) * 0.25;
  float sub = clamp(abs(lumaAvg - lm) / range, 0.0, 1.0);
  sub = sub * sub * (3.0 - 2.0 * sub);
  offset = max(offset, sub * sub * 0.75);
  vec2 uv = vUv + (horizontal ? vec2(0.0, offset * across) : vec2(offset * across, 0.0));
  fragColor = vec4(texture(uScene, uv).rgb, 1.0);
}
)";

}  // namespace tipper::shaders
