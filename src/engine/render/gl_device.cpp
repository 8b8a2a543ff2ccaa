/*
 * Draws frames with OpenGL ES 3, keeping its GL names and state in Impl. BeginFrame deletes
 * released handles and sizes the scene buffer, RenderShadowMap fills the depth texture that
 * DrawItems samples, BeginPass picks the target for DrawItems and DrawSky, EndScene brings the
 * scene buffer to the screen and DrawUi draws on top. Programs are linked when first needed or
 * ahead of time, one step a frame. Meshes and textures are uploaded as they are drawn, and
 * currentFramebuffer tracks the target because texture uploads are handed it.
 */
#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/render/culling.h"
#include "engine/render/gl_programs.h"
#include "engine/render/gl_scene_buffer.h"
#include "engine/render/gl_uploads.h"
#include "engine/render/gpu_release.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/ui_draw.h"

namespace tipper {

namespace {

/// Frames drawn before the device starts to prepare what it has not yet needed:
/// the first picture (the splash) waits for nothing it does not show.
constexpr int kFramesBeforePreparing = 2;
// The slope factor and constant units for glPolygonOffset in the shadow pass. Larger values push
// the stored depth further from the light, which removes false self-shadowing but can part a
// shadow from the foot of its caster.
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 4.0f;
/// Light colours are given as shown on screen; squaring turns them linear, for
/// a screen gamma taken as 2 so that the shaders go back with a square root.
Vec3 LinearLight(Vec3 shown) {
  // Negative channels are cut first, as squaring would turn them into light. A shown 0.5 becomes
  // 0.25.
  const Vec3 positive = glm::max(shown, Vec3(0));
  return positive * positive;
}

// A GL name waiting to be deleted, with the kind that picks the glDelete call.
struct Released {
  GpuObject kind;
  uint32_t handle;
};

// Handles given up since the last BeginFrame. The mutex guards both the list and the generation,
// which each new device raises by one, so that handles from before it can be told apart.
struct ReleaseQueue {
  std::mutex mutex;
  std::vector<Released> pending;
  uint32_t generation = 0;
};

ReleaseQueue& Releases() {
  static ReleaseQueue queue;
  return queue;
}

void SetColor(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void SetVec3(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

}  // namespace

// Only queues the handle, so the caller needs no current GL context. A handle of an older
// generation is dropped: texture 7 of a lost context may be a quite different texture 7 in the
// present one, and deleting it would destroy that.
void ReleaseGpuObject(GpuObject kind, uint32_t handle, uint32_t generation) {
  ReleaseQueue& queue = Releases();
  std::lock_guard lock(queue.mutex);
  if (generation == queue.generation) queue.pending.push_back({kind, handle});
}

using gl::Link;
using gl::SceneProgram;
using gl::SceneVariant;

// GL names and uniform locations behind GlDevice. A program name of 0 means not linked yet, which
// the Ready methods and ProgramFor test. A location of -1 is ignored by the glUniform calls.
struct GlDevice::Impl {
  /// Built when first drawn with; see SceneVariant.
  std::array<SceneProgram, gl::kSceneVariants> scenePrograms;
  // Part of the source of each scene program, so the constructor sets it before any of them is
  // built.
  std::string shadowTapsDefine;
  /// Counts passes, so a program's frame uniforms are set once a pass.
  uint32_t pass = 0;
  GLuint depthProgram = 0;
  GLint depthModel = -1, depthViewProjection = -1;
  GLuint skyProgram = 0;
  GLint skyInverse = -1, skyEye = -1, skyTop = -1, skyHorizon = -1, skySunDirection = -1,
        skySunColor = -1;
  GLuint uiProgram = 0;
  GLint uiScreen = -1, uiText = -1, uiTexture = -1;
  GLuint fxaaProgram = 0;
  GLint fxaaTexel = -1, fxaaScene = -1;

  // One white texel, bound wherever a draw has no texture of its own.
  GLuint white = 0;
  // Has no attributes: the sky and smoothing draws take three vertices without any vertex buffer.
  GLuint emptyVertexArray = 0;
  GLuint uiVertexArray = 0, uiVertices = 0, uiIndices = 0;

  GLuint shadowFramebuffer = 0, shadowTexture = 0;
  int shadowSize = 0;
  // One texel in texture coordinates: 1 / 1024 for a map 1024 wide.
  Vec2 shadowTexel{0};

  gl::SceneBuffer scene;

  GLuint currentFramebuffer = 0;
  // The queue's generation when this device was made, handed to the uploads.
  uint32_t generation = 0;
  /// The current pass draws into the scene buffer, not into a camera's target.
  bool passOnScene = false;

  /// Frames begun, up to kFramesBeforePreparing, then the next thing to prepare.
  int framesBegun = 0;
  // The next step for PrepareNext, which stops raising it once all steps are done.
  int prepared = 0;

  /// Before the first draw of a pass into the scene buffer.
  void MarkDrawn() {
    if (!passOnScene) return;
    // BeginPass returns without binding or recording a framebuffer when it owes the fill, so the
    // record catches up here.
    if (scene.MarkDrawn()) currentFramebuffer = scene.framebuffer();
  }

  void ReadyDepth() {
    // Locations hold for as long as the program stays linked, so one lookup by name is enough. The
    // sky and smoothing programs follow the same pattern.
    if (depthProgram) return;
    depthProgram = Link(shaders::kDepthVertex, shaders::kDepthFragment, "");
    depthModel = glGetUniformLocation(depthProgram, "uModel");
    depthViewProjection = glGetUniformLocation(depthProgram, "uViewProjection");
  }

  void ReadySky() {
    if (skyProgram) return;
    skyProgram = Link(shaders::kSkyVertex, shaders::kSkyFragment, "");
    skyInverse = glGetUniformLocation(skyProgram, "uInverseViewProjection");
    skyEye = glGetUniformLocation(skyProgram, "uEye");
    skyTop = glGetUniformLocation(skyProgram, "uTop");
    skyHorizon = glGetUniformLocation(skyProgram, "uHorizon");
    skySunDirection = glGetUniformLocation(skyProgram, "uSunDirection");
    skySunColor = glGetUniformLocation(skyProgram, "uSunColor");
  }

  void ReadyFxaa() {
    if (fxaaProgram) return;
    fxaaProgram = Link(shaders::kFxaaVertex, shaders::kFxaaFragment, "");
    fxaaTexel = glGetUniformLocation(fxaaProgram, "uTexel");
    fxaaScene = glGetUniformLocation(fxaaProgram, "uScene");
  }

  /// Mipmaps are made by the driver, which on a software rasteriser compiles
  /// its code for that on the first texture that asks: a small one here does
  /// it while nothing waits, not in the frame that shows a level.
  void WarmMipmaps() {
    constexpr int kSide = 4;
    const std::vector<uint8_t> pixels(size_t{kSide} * kSide * 4, 255);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Deleting a bound texture also resets the binding to 0.
    glDeleteTextures(1, &texture);
  }

  /// One step a frame of what the 3D scenes will want, once the first frames
  /// are out: the sky, shadow and smoothing programs, every scene program
  /// variant, then the driver's mipmap code.
  void PrepareNext() {
    // Steps 0 to 2 link single programs, 3 to 26 the 24 scene variants, and 27 warms the mipmaps,
    // 28 in all.
    constexpr int kOthers = 3;
    constexpr int kSteps = kOthers + static_cast<int>(gl::kSceneVariants) + 1;
    if (prepared >= kSteps) return;
    const int step = prepared++;
    if (step == 0) {
      ReadySky();
    } else if (step == 1) {
      ReadyDepth();
    } else if (step == 2) {
      ReadyFxaa();
    } else if (step < kSteps - 1) {
      // Every combination; those that come to the same program cost nothing.
      const int k = step - kOthers;
      constexpr Shader kShaders[] = {Shader::kLit, Shader::kWater, Shader::kUnlit};
      static_assert(gl::kSceneVariants == std::size(kShaders) * 8);
      // The quotient picks the shader and the low three bits the flags: k = 13 is 8 + 5, so kWater
      // with the first and last flags set and the middle one clear.
      ProgramFor({kShaders[k / 8], (k & 4) != 0, (k & 2) != 0, (k & 1) != 0});
    } else {
      WarmMipmaps();
    }
  }

  void BuildShadow(int size) {
    // An unchanged size keeps the texture and its contents; another size rebuilds both objects,
    // and the old depths are lost.
    if (size == shadowSize) return;
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    shadowSize = size;
    shadowTexel = Vec2(1.0f / size);
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // 16 bits resolve 2 mm over the sun's view of the near scene, and halve
    // what every lit fragment's lookup reads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering of a compared depth texture gives a 2x2 soft edge per tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups then compare a given depth with the stored one and return how lit the point is, not
    // the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // Depth is the only attachment, so drawing and reading colour are both turned off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // The default framebuffer is left bound, so a caller has to bind its own target afterwards, as
    // RenderShadowMap does.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void Upload(Texture& texture) { gl::Upload(texture, generation, currentFramebuffer); }

  void Bind(Texture* texture, int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (texture) Upload(*texture);
    // White also stands in when the upload left the texture without a handle.
    glBindTexture(GL_TEXTURE_2D, texture && texture->gpuHandle ? texture->gpuHandle : white);
  }

  void Upload(Mesh& mesh) { gl::Upload(mesh, generation); }

  // Returns the program for a variant, linking it on first use. Flags that a shader has no use for
  // are forced to one value, so several requests share a slot: lit keeps 8 combinations, water and
  // unlit 2 each, which fills at most 12 of the 24 slots.
  SceneProgram& ProgramFor(SceneVariant variant) {
    if (variant.shader != Shader::kLit && variant.shader != Shader::kWater) {
      variant.shader = Shader::kUnlit;
    }
    // Lamps light lit surfaces only; water always looks its shadow up.
    if (variant.shader != Shader::kLit) variant.lamps = false;
    if (variant.shader == Shader::kWater) variant.shadowed = true;
    if (variant.shader == Shader::kUnlit) variant.shadowed = false;
    SceneProgram& program = scenePrograms[variant.Index()];
    if (!program.id) program.Build(variant.Defines() + shadowTapsDefine);
    return program;
  }

  // Sets what stays the same for a whole pass. The program must already be in use, since glUniform
  // writes to the current one.
  void SetFrameUniforms(const SceneProgram& p, const Mat4& viewProjection, Vec3 eye,
                        const FrameLighting& l) {
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, &l.shadowMatrix[0][0]);
    glUniform1f(p.shadowNormalOffset, l.shadowNormalOffset);
    SetVec3(p.eye, eye);
    SetVec3(p.sunDirection, l.sunDirection);
    // Lit surfaces add their light in linear terms (see the scene shader).
    SetVec3(p.sunColor, LinearLight(l.sunColor));
    SetVec3(p.ambientSky, LinearLight(l.ambientSky));
    SetVec3(p.ambientGround, LinearLight(l.ambientGround));
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.shadowMap, 1);
    // DrawItems sets this one again for each draw, as an item may refuse shadows.
    glUniform1f(p.shadowOn, l.shadowOn ? 1.0f : 0.0f);
    glUniform1f(p.shadowStrength, l.shadowStrength);
    glUniform2f(p.shadowTexel, shadowTexel.x, shadowTexel.y);
    SetVec3(p.fogColor, l.fogColor);
    // Packed as start, 1 / length and an on flag. Fog from 100 to 300 gives 1 / 200 = 0.005, and
    // the floor keeps equal start and end from dividing by zero.
    glUniform3f(p.fog, l.fogStart, 1.0f / std::max(l.fogEnd - l.fogStart, Maths::kEpsilon),
                l.fogOn ? 1.0f : 0.0f);
    glUniform1i(p.pointCount, l.pointCount);
    // The whole array goes up whatever pointCount is, and so do the colours below.
    glUniform4fv(p.pointPosition, kMaxPointLights, &l.pointPosition[0][0]);
    std::array<Vec3, kMaxPointLights> pointColor;
    for (int i = 0; i < kMaxPointLights; ++i) pointColor[i] = LinearLight(l.pointColor[i]);
    glUniform3fv(p.pointColor, kMaxPointLights, &pointColor[0][0]);
    glUniform4fv(p.spotPosition, 1, &l.spotPosition[0]);
    glUniform4fv(p.spotDirection, 1, &l.spotDirection[0]);
    SetVec3(p.spotColor, LinearLight(l.spotColor));
    glUniform1f(p.time, l.time);
  }

  // Opaque draws write depth. Blended ones are still tested against it but do not write it, so one
  // translucent surface does not cut out another drawn after it.
  void ApplyBlend(BlendMode blend) {
    if (blend == BlendMode::kOpaque) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (blend == BlendMode::kAdditive) {
      // Adds the colour weighted by its alpha and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      // Alpha builds up as a + b * (1 - a): 0.5 over 0.5 gives 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
  }
};

// Needs a current GL context. Of the shadow taps only two settings exist: 4 or more compiles as 4,
// anything less as 1.
GlDevice::GlDevice(int shadowTaps) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  {
    // Whatever was released belonged to an earlier context, gone with it.
    ReleaseQueue& queue = Releases();
    std::lock_guard lock(queue.mutex);
    queue.pending.clear();
    // Raised under the same lock as the clearing, so a handle released at that moment is either
    // cleared here or refused by ReleaseGpuObject.
    d.generation = ++queue.generation;
  }
  // Only the UI's program is linked now, as every first frame draws it; the
  // others when first wanted or on the frames after the first (PrepareNext).
  d.shadowTapsDefine = fmt::format("#define SHADOW_TAPS {}\n", shadowTaps >= 4 ? 4 : 1);
  d.uiProgram = Link(shaders::kUiVertex, shaders::kUiFragment, "");
  d.uiScreen = glGetUniformLocation(d.uiProgram, "uScreen");
  d.uiText = glGetUniformLocation(d.uiProgram, "uText");
  d.uiTexture = glGetUniformLocation(d.uiProgram, "uTexture");

  GLint bits[4] = {0, 0, 0, 0};
  // The sizes are asked of the default framebuffer, whose colour attachment is named GL_BACK. A
  // query that fails leaves its entry at 0, and a red, green or blue of 0 then counts as not RGB8.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const GLenum sizes[4] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                           GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE,
                           GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
  for (int i = 0; i < 4; ++i) {
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, sizes[i], &bits[i]);
  }
  d.scene.SetScreenIsRgb8(bits[0] == 8 && bits[1] == 8 && bits[2] == 8 && bits[3] == 0);
  // Gives DrawItems a depth texture to bind even if no shadow map has been rendered yet.
  d.BuildShadow(1);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &d.white);
  glBindTexture(GL_TEXTURE_2D, d.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter wants mipmaps, and without them the texture would be incomplete
  // and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenVertexArrays(1, &d.emptyVertexArray);

  glGenVertexArrays(1, &d.uiVertexArray);
  glGenBuffers(1, &d.uiVertices);
  glGenBuffers(1, &d.uiIndices);
  glBindVertexArray(d.uiVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, d.uiVertices);
  // This binding is stored in the vertex array, so DrawUi gets it back by binding that alone. The
  // GL_ARRAY_BUFFER binding is not stored, and DrawUi has to repeat it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.uiIndices);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  // Unbound so that a later index buffer binding does not end up in the UI's vertex array.
  glBindVertexArray(0);
}

// The context has to be current still, as the names are deleted directly and not queued.
GlDevice::~GlDevice() {
  Impl& d = *impl_;
  d.scene.Delete();
  for (const SceneProgram& program : d.scenePrograms) {
    if (program.id) glDeleteProgram(program.id);
  }
  for (GLuint program : {d.depthProgram, d.skyProgram, d.uiProgram, d.fxaaProgram}) {
    // glDeleteProgram ignores 0, so programs that were never linked need no test.
    glDeleteProgram(program);
  }
  glDeleteTextures(1, &d.white);
  if (d.shadowTexture) glDeleteTextures(1, &d.shadowTexture);
  if (d.shadowFramebuffer) glDeleteFramebuffers(1, &d.shadowFramebuffer);
  glDeleteVertexArrays(1, &d.emptyVertexArray);
  glDeleteVertexArrays(1, &d.uiVertexArray);
  glDeleteBuffers(1, &d.uiVertices);
  glDeleteBuffers(1, &d.uiIndices);
}

// Opens a frame and must come before its other calls: it deletes what was released, prepares one
// step ahead, sizes the scene buffer and resets the counters and the depth and winding state.
void GlDevice::BeginFrame(IVec2 screen, AntiAliasing antiAliasing) {
  std::vector<Released> pending;
  {
    ReleaseQueue& queue = Releases();
    std::lock_guard lock(queue.mutex);
    // Taken out under the lock and deleted after it, so threads that release handles do not wait
    // for GL.
    pending.swap(queue.pending);
  }
  for (const Released& released : pending) {
    GLuint h = released.handle;
    switch (released.kind) {
      case GpuObject::kTexture:
        glDeleteTextures(1, &h);
        break;
      case GpuObject::kBuffer:
        glDeleteBuffers(1, &h);
        break;
      case GpuObject::kVertexArray:
        glDeleteVertexArrays(1, &h);
        break;
      case GpuObject::kFramebuffer:
        glDeleteFramebuffers(1, &h);
        break;
      case GpuObject::kRenderbuffer:
        glDeleteRenderbuffers(1, &h);
        break;
    }
  }
  Impl& d = *impl_;
  // The first two frames only count, so preparing starts with the third BeginFrame and goes on by
  // one step in each.
  if (d.framesBegun < kFramesBeforePreparing) {
    ++d.framesBegun;
  } else {
    d.PrepareNext();
  }
  d.scene.Resize(screen, antiAliasing);
  drawCalls = 0;
  triangles = 0;
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  // Equal depths pass, so something drawn exactly at the cleared depth still shows.
  glDepthFunc(GL_LEQUAL);
}

// Draws the casters' depth as the light sees it. It has to run before the DrawItems that sample
// the map, and it leaves its own framebuffer and viewport set, so a BeginPass must follow before
// the scene is drawn.
void GlDevice::RenderShadowMap(std::span<const DrawItem> casters, const Mat4& lightViewProjection,
                               int resolution) {
  Impl& d = *impl_;
  d.BuildShadow(resolution);
  glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFramebuffer);
  d.currentFramebuffer = d.shadowFramebuffer;
  glViewport(0, 0, resolution, resolution);
  // glClear obeys both the scissor and the depth mask, so either one left over from an earlier
  // pass could keep old depths in the map.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glClear(GL_DEPTH_BUFFER_BIT);
  d.ReadyDepth();
  glUseProgram(d.depthProgram);
  glUniformMatrix4fv(d.depthViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
  glFrontFace(GL_CW);
  for (const DrawItem& item : casters) {
    // Uploading changes the mesh's GPU handles, though the item only holds it as const.
    Mesh& mesh = const_cast<Mesh&>(*item.mesh);
    if (item.range.indexCount == 0) continue;
    d.Upload(mesh);
    if (item.material->doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      // Back faces into the map: the lit faces then never shadow themselves.
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
    }
    glBindVertexArray(mesh.gpuVertexArray);
    glUniformMatrix4fv(d.depthModel, 1, GL_FALSE, &item.model[0][0]);
    // The last argument is a byte offset into the index buffer: first index 300 is byte 1200.
    glDrawElements(GL_TRIANGLES, GLsizei(item.range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(item.range.firstIndex) * sizeof(uint32_t)));
    ++drawCalls;
    triangles += int(item.range.indexCount / 3);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // DrawItems turns culling on without choosing a face, so front culling left here would show the
  // insides of its meshes.
  glCullFace(GL_BACK);
}

// Picks the target and viewport for the draws that follow and clears as asked. A target without a
// texture means the scene buffer, where a full single-colour clear can be put off until something
// is drawn.
void GlDevice::BeginPass(const PassTarget& target) {
  Impl& d = *impl_;
  const glm::ivec4 v = target.viewport;
  d.passOnScene = !target.texture;
  GLuint framebuffer = 0;
  if (target.texture) {
    d.Upload(*target.texture);
    // Read after the upload, which is what makes the texture ready to be drawn into.
    framebuffer = target.texture->gpuFramebuffer;
  } else {
    // The viewport must cover the whole buffer: on 1280x720, one of (0, 0, 640, 720) is only half,
    // and its clear is done at once.
    const bool whole =
        v.x <= 0 && v.y <= 0 && v.x + v.z >= d.scene.size().x && v.y + v.w >= d.scene.size().y;
    if (d.scene.mode() != AntiAliasing::kNone && target.clear == ClearFlags::kColor && whole) {
      // All of it one colour: owed, and paid by the first draw (MarkDrawn).
      d.scene.OweFill(target.background);
      glViewport(v.x, v.y, v.z, v.w);
      glScissor(v.x, v.y, v.z, v.w);
      glEnable(GL_SCISSOR_TEST);
      glDepthMask(GL_TRUE);
      // Nothing is bound yet on this path; drawing without MarkDrawn first would land in whatever
      // framebuffer was bound before.
      return;
    }
    d.scene.Realise();
    framebuffer = d.scene.framebuffer();
    if (target.clear == ClearFlags::kColor) d.scene.MarkCleared();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  d.currentFramebuffer = framebuffer;
  glViewport(v.x, v.y, v.z, v.w);
  // glClear takes no notice of the viewport but obeys the scissor, so a camera that covers part of
  // the target clears only that part.
  glScissor(v.x, v.y, v.z, v.w);
  glEnable(GL_SCISSOR_TEST);
  // With the mask off, the depth clear below would do nothing.
  glDepthMask(GL_TRUE);
  GLbitfield clear = 0;
  // The sky is drawn on every pixel that nothing else covers, so clearing its
  // colour first would write the whole buffer for nothing.
  if (target.clear == ClearFlags::kColor) {
    const Color c = target.background;
    glClearColor(c.r, c.g, c.b, c.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  // kSky and kDepth clear the depth alone, and kNothing keeps both buffers.
  if (target.clear != ClearFlags::kNothing) clear |= GL_DEPTH_BUFFER_BIT;
  if (clear) glClear(clear);
}

// Draws the items in the order given and changes program and material only when they differ from
// the previous item's, so a list sorted by these costs fewer state changes. Set flipped when the
// projection is mirrored, as for a texture drawn upside down: mirroring reverses the winding, and
// the front face changes with it.
void GlDevice::DrawItems(std::span<const DrawItem* const> items, const Mat4& viewProjection,
                         Vec3 eye, const FrameLighting& lighting, bool flipped) {
  Impl& d = *impl_;
  // A pass with nothing to draw leaves an owed fill unpaid.
  if (std::any_of(items.begin(), items.end(),
                  [](const DrawItem* item) { return item->range.indexCount > 0; })) {
    d.MarkDrawn();
  }
  glFrontFace(flipped ? GL_CCW : GL_CW);
  glEnable(GL_DEPTH_TEST);
  // Unit 1 is what SetFrameUniforms gives the shadow sampler; the material's texture uses unit 0.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, d.shadowTexture);
  SceneProgram* program = nullptr;
  const Material* material = nullptr;
  // Makes the frame uniforms of all programs count as out of date, without touching those this
  // pass does not use.
  ++d.pass;
  SceneVariant variant;
  const bool lamps = lighting.pointCount > 0 || lighting.spotOn;
  // One place for each point light and one for the spot, so pointCount must not exceed
  // kMaxPointLights.
  std::array<Vec4, kMaxPointLights + 1> reaches;
  int reachCount = 0;
  for (int i = 0; i < lighting.pointCount; ++i)
    reaches[size_t(reachCount++)] = lighting.pointPosition[i];
  if (lighting.spotOn) reaches[size_t(reachCount++)] = lighting.spotPosition;
  const std::span<const Vec4> lampReaches(reaches.data(), size_t(reachCount));
  for (const DrawItem* item : items) {
    if (item->range.indexCount == 0) continue;
    variant.shader = item->material->shader();
    variant.textured = item->material->mainTexture() != nullptr;
    // Blended draws (billboards) may have rough bounds: they keep every light.
    const bool rough = item->material->transparent();
    // An item out of reach of the lamps gets a program without lamp code, and the same goes for
    // shadows below.
    variant.lamps = lamps && (rough || ReachesLamp(item->bounds, lampReaches));
    variant.shadowed = lighting.shadowOn && item->receiveShadows &&
                       (rough || ReachesShadowMap(item->bounds, lighting.shadowNormalOffset,
                                                  lighting.shadowMatrix));
    SceneProgram& wanted = d.ProgramFor(variant);
    if (&wanted != program) {
      program = &wanted;
      glUseProgram(program->id);
      // Uniform values stay with their program, so coming back to it within the pass needs no
      // second setting.
      if (program->pass != d.pass) {
        program->pass = d.pass;
        d.SetFrameUniforms(*program, viewProjection, eye, lighting);
      }
      // The material's uniforms belong to the program as well, so they must be set again after a
      // switch, even for the same material.
      material = nullptr;
    }
    if (item->material != material) {
      material = item->material;
      SetColor(program->color, material->color());
      SetColor(program->horizonColor, material->GetColor("_horizonColor"));
      glUniform4f(program->uvTransform, material->mainTextureScale.x, material->mainTextureScale.y,
                  material->mainTextureOffset.x, material->mainTextureOffset.y);
      d.Bind(material->mainTexture().get(), 0);
      d.ApplyBlend(material->blend);
      if (material->doubleSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
    }
    glUniform1f(program->shadowOn, lighting.shadowOn && item->receiveShadows ? 1.0f : 0.0f);
    Mesh& mesh = const_cast<Mesh&>(*item->mesh);
    d.Upload(mesh);
    glBindVertexArray(mesh.gpuVertexArray);
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale: a scale
    // of (2, 1, 1) gives (0.5, 1, 1).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item->model)));
    glUniformMatrix4fv(program->model, 1, GL_FALSE, &item->model[0][0]);
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    glDrawElements(GL_TRIANGLES, GLsizei(item->range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(item->range.firstIndex) * sizeof(uint32_t)));
    ++drawCalls;
    triangles += int(item->range.indexCount / 3);
  }
  // The last material may have been a blended one, and later draws would inherit its state.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Fills what nothing nearer has covered, with depth tested but not written, so it can follow the
// opaque items and blended ones can still be drawn over it. Its colours go in as shown, without
// the LinearLight step that DrawItems applies.
void GlDevice::DrawSky(const Mat4& viewProjection, Vec3 eye, const FrameLighting& l) {
  Impl& d = *impl_;
  d.ReadySky();
  d.MarkDrawn();
  glUseProgram(d.skyProgram);
  const Mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(d.skyInverse, 1, GL_FALSE, &inverse[0][0]);
  SetVec3(d.skyEye, eye);
  SetVec3(d.skyTop, l.skyTop);
  SetVec3(d.skyHorizon, l.skyHorizon);
  SetVec3(d.skySunDirection, l.sunDirection);
  SetVec3(d.skySunColor, l.sunColor);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(d.emptyVertexArray);
  // A single triangle, counted as one below.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++drawCalls;
  ++triangles;
}

void GlDevice::EndScene() {
  Impl& d = *impl_;
  // The scissor would also cut off a blit or the smoothing draw at the last camera's rectangle.
  glDisable(GL_SCISSOR_TEST);
  const IVec2 s = d.scene.size();
  // Smoothing needs a drawn scene buffer to read. Other cases, such as a scene with nothing drawn,
  // go to ResolveToScreen.
  if (d.scene.mode() == AntiAliasing::kFxaa && d.scene.drawn() && d.scene.framebuffer()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.x, s.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    d.ReadyFxaa();
    glUseProgram(d.fxaaProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.scene.color());
    glUniform1i(d.fxaaScene, 0);
    glUniform2f(d.fxaaTexel, 1.0f / s.x, 1.0f / s.y);
    glBindVertexArray(d.emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
  } else {
    d.scene.ResolveToScreen();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  d.currentFramebuffer = 0;
}

// Draws the lists over the screen in order, later ones on top, as depth is off. It binds the
// screen itself, so anything drawn to the scene buffer must have gone through EndScene before.
void GlDevice::DrawUi(std::span<const UiDrawList* const> lists, IVec2 screen) {
  Impl& d = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(d.uiProgram);
  glUniform2f(d.uiScreen, float(screen.x), float(screen.y));
  glUniform1i(d.uiTexture, 0);
  glBindVertexArray(d.uiVertexArray);
  for (const UiDrawList* list : lists) {
    if (list->indices.empty() || list->vertices.empty()) continue;
    glBindBuffer(GL_ARRAY_BUFFER, d.uiVertices);
    // Each list replaces the buffers' storage, and draws already issued keep the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->vertices.size() * sizeof(UiVertex)),
                 list->vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->indices.size() * sizeof(uint32_t)),
                 list->indices.data(), GL_STREAM_DRAW);
    const size_t count = list->commands.size();
    for (size_t i = 0; i < count;) {
      const UiDrawCommand& first = list->commands[i];
      uint32_t indexCount = first.indexCount;
      size_t next = i + 1;
      // Neighbours that read the same texture the same way under the same clip
      // and continue the index run are one draw.
      while (next < count) {
        const UiDrawCommand& c = list->commands[next];
        // Indices 0 to 5 followed by a command that starts at 6 with 6 more become one draw of 12.
        // A gap or an overlap ends the run, which also keeps the drawing order.
        if (c.texture != first.texture || c.shade != first.shade || c.clip != first.clip ||
            c.firstIndex != first.firstIndex + indexCount) {
          break;
        }
        indexCount += c.indexCount;
        ++next;
      }
      i = next;
      // A run that reaches past the list's indices is left out, so the GPU never reads beyond the
      // buffer. i has moved on already, so the loop still advances.
      if (indexCount == 0 || first.firstIndex + indexCount > list->indices.size()) continue;
      // A negative clip width stands for no clipping.
      if (first.clip.z >= 0) {
        const int x = int(std::floor(first.clip.x)), w = int(std::ceil(first.clip.z));
        const int h = int(std::ceil(first.clip.w));
        // Clip rectangles count from the top and GL from the bottom: on a screen 720 high, y 100
        // and height 50 give 570.
        const int y = screen.y - int(std::floor(first.clip.y)) - h;
        glEnable(GL_SCISSOR_TEST);
        // glScissor rejects negative sizes, and the clip's height has not been checked.
        glScissor(x, y, std::max(0, w), std::max(0, h));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      d.Bind(first.texture.get(), 0);
      glUniform1f(d.uiText, first.shade == UiShade::kText ? 1.0f : 0.0f);
      glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(size_t(first.firstIndex) * sizeof(uint32_t)));
      ++drawCalls;
      triangles += int(indexCount / 3);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Reads the default framebuffer, so after EndScene and DrawUi it returns the finished picture, top
// row first. It waits for the GPU to finish drawing.
Image GlDevice::ReadScreen(IVec2 screen) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Image image{screen.x, screen.y, std::vector<uint8_t>(size_t(screen.x) * screen.y * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL counts rows from the bottom; pictures from the top.
  const size_t row = size_t(screen.x) * 4;
  std::vector<uint8_t> swap(row);
  // Rows are swapped in pairs from the outside in. With 5 rows, 0 goes with 4 and 1 with 3, and
  // the middle one stays.
  for (int y = 0; y < screen.y / 2; ++y) {
    uint8_t* a = image.rgba.data() + y * row;
    uint8_t* b = image.rgba.data() + (screen.y - 1 - y) * row;
    std::copy(a, a + row, swap.data());
    std::copy(b, b + row, a);
    std::copy(swap.data(), swap.data() + row, b);
  }
  return image;
}

Image GlDevice::ReadTarget(Texture& target) {
  Image image{target.width(), target.height(),
              std::vector<uint8_t>(size_t(target.width()) * target.height() * 4)};
  // A target that has no framebuffer yet gives an image of the right size filled with zeros.
  if (!target.gpuFramebuffer) return image;
  glBindFramebuffer(GL_FRAMEBUFFER, target.gpuFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Targets are drawn upside down, so their first row is the picture's top.
  glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

}  // namespace tipper
