/*
 * Draws a frame in stages that hand on a short-lived Scene: components are sorted into cameras,
 * lights and renderables, the static batches and the lighting are brought up to date, the sun's
 * shadow map is filled, then the cameras are culled and drawn one after another. Visibility hooks
 * run once the cameras are done, followed by the UI lists, waiting captures and the present
 * callback. That order matters, since culling and shadows both walk the batches, and the shadow
 * pass completes the lighting the cameras draw with. With no device the same path runs, but
 * culling only counts.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/culling.h"
#include "engine/render/gl_device.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/ui_draw.h"
#include "engine/scene/engine.h"
#include "engine/scene/screen.h"

namespace tipper {

namespace {

// Not an owner: the constructor sets it and the destructor clears it, so a new renderer can be
// installed once the old one is destroyed.
Renderer* installed = nullptr;

/// Metres the shadow volume reaches towards the sun beyond the part in view,
/// so tall things out of sight still cast into it.
constexpr float kShadowCasterReach = 60;
// A light's own resolution is clamped into this range, so 100 becomes 256. The lower bound also
// keeps the texel size from being divided by zero.
constexpr int kMinShadowMap = 256, kMaxShadowMap = 4096;  // texels a side
/// From clip space (-1..1) to texture space (0..1).
const Mat4 kClipToTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));

Vec3 Rgb(Color c, float scale = 1) { return Vec3(c.r, c.g, c.b) * scale; }

// The strongest channel counts, not the sum: a pure blue light of intensity 2 ties with a white
// one of intensity 2.
float Brightness(const Light& light) {
  return light.intensity * std::max({light.color.r, light.color.g, light.color.b});
}

}  // namespace

// Holds plain pointers that are good only while no component is destroyed. Hooks can destroy some,
// so RaiseVisibility switches to Refs before it runs the first one.
struct Renderer::Scene {
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  RenderSettings* settings = nullptr;
  std::vector<Renderable*> renderables;
  std::vector<MeshRenderer*> statics;
  FrameLighting lighting;
  Mat4 shadowViewProjection{1};
  int shadowResolution = 0;
};

std::unique_ptr<Renderer> Renderer::Install(Engine& engine, Options options) {
  if (installed) {
    Log::Error("Renderer: one is installed already");
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique here.
  return std::unique_ptr<Renderer>(new Renderer(engine, options));
}

Renderer* Renderer::Get() { return installed; }

Renderer::Renderer(Engine& engine, Options options) : engine_(engine), options_(options) {
  installed = this;
  if (options_.gpu) device_ = std::make_unique<GlDevice>(options_.shadowTaps);
  system_ = engine_.AddSystem(Phase::kDraw, [this] { DrawFrame(); });
}

// Drawing code tests device_ and not options_.gpu, so the new device takes effect from the next
// draw; the option is set to agree with it. A second call does nothing.
void Renderer::UseGpu() {
  if (device_) return;
  options_.gpu = true;
  device_ = std::make_unique<GlDevice>(options_.shadowTaps);
}

Renderer::~Renderer() {
  // The draw system's callback holds this, so it has to go before the members do. It also means
  // the engine must outlive the renderer.
  engine_.RemoveSystem(system_);
  installed = nullptr;
}

// Only the pointer is kept, so the list must stay alive and unmoved until DrawFrame has drawn it
// and emptied ui_.
void Renderer::Submit(const UiDrawList* list, int sortOrder) {
  if (list) ui_.push_back({list, sortOrder});
}

void SubmitUi(const UiDrawList* list, int sortOrder) {
  if (Renderer* renderer = Renderer::Get()) renderer->Submit(list, sortOrder);
}

Renderer::Kind Renderer::KindOf(Component& component) {
  // A failed dynamic_cast walks the whole class tree comparing names, and a
  // frame asks it of every component: ask once a class.
  auto [at, fresh] = kinds_.try_emplace(&typeid(component), Kind::kOther);
  if (fresh) {
    // MeshRenderer derives from Renderable, so it has to be tested first; the other way round,
    // meshes would be filed as kRenderable and never reach the batcher.
    if (dynamic_cast<MeshRenderer*>(&component)) {
      at->second = Kind::kMesh;
    } else if (dynamic_cast<Renderable*>(&component)) {
      at->second = Kind::kRenderable;
    } else if (dynamic_cast<Camera*>(&component)) {
      at->second = Kind::kCamera;
    } else if (dynamic_cast<Light*>(&component)) {
      at->second = Kind::kLight;
    } else if (dynamic_cast<RenderSettings*>(&component)) {
      at->second = Kind::kSettings;
    }
  }
  return at->second;
}

void Renderer::CollectScene(Scene& scene) {
  ForEachObject(
      [&](SceneObject& object) {
        for (Component* component : object.components()) {
          // A disabled component is passed over entirely, so its marks are not reset here.
          // RaiseVisibility relies on having cleared them at the end of the previous frame.
          if (!component->enabled()) continue;
          const Kind kind = KindOf(*component);
          switch (kind) {
            case Kind::kOther:
              break;
            case Kind::kMesh:
            case Kind::kRenderable: {
              // Leaves the switch, not the loop: cameras and lights on the same object are still
              // collected.
              if (object.transform().collapsed()) break;
              auto* r = static_cast<Renderable*>(component);
              r->seenThisFrame_ = false;
              scene.renderables.push_back(r);
              if (kind == Kind::kMesh) {
                auto* mesh = static_cast<MeshRenderer*>(r);
                // Cleared ahead of batcher_.Update, so a mark from an earlier frame does not
                // outlast the batch it stood for.
                mesh->batched_ = false;
                if (mesh->isStatic) scene.statics.push_back(mesh);
              }
              break;
            }
            case Kind::kCamera:
              scene.cameras.push_back(static_cast<Camera*>(component));
              break;
            case Kind::kLight:
              scene.lights.push_back(static_cast<Light*>(component));
              break;
            case Kind::kSettings:
              // The first enabled settings component met wins; later ones are ignored.
              if (!scene.settings) scene.settings = static_cast<RenderSettings*>(component);
              break;
          }
        }
      },
      false);
  // Cameras with a target texture first, so screen cameras can show them.
  std::stable_sort(scene.cameras.begin(), scene.cameras.end(), [](Camera* a, Camera* b) {
    // Depth only decides within a group. A texture camera of depth 5 still comes before screen
    // cameras of depth 0 and 1, and equal depths keep the order of collection.
    if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) {
      return a->targetTexture != nullptr;
    }
    return a->depth < b->depth;
  });
}

namespace {

// Fills in all but the shadow fields and the time, which the callers add afterwards. The eye
// matters only for choosing which point and spot lights make the cut.
void SetUpLighting(FrameLighting& l, const RenderSettings& settings,
                   const std::vector<Light*>& lights, Vec3 eye) {
  l.ambientSky = Rgb(settings.ambientSkyColor, settings.ambientIntensity);
  l.ambientGround = Rgb(settings.ambientGroundColor, settings.ambientIntensity);
  Color top = settings.skyTopColor, horizon = settings.skyHorizonColor;
  float exposure = 1;
  Color tint = Color::White();
  // A skybox material replaces a settings colour only where it has that property, but its tint and
  // exposure apply either way. A top channel of 0.5 with tint 0.8 and exposure 1.5 gives 0.6.
  if (const Material* sky = settings.skybox.get()) {
    if (sky->HasProperty("_TopColor")) top = sky->GetColor("_TopColor");
    if (sky->HasProperty("_HorizonColor")) horizon = sky->GetColor("_HorizonColor");
    tint = sky->GetColor("_Tint");
    exposure = sky->GetFloat("_Exposure", 1);
  }
  l.skyTop = Rgb(top) * Rgb(tint) * exposure;
  l.skyHorizon = Rgb(horizon) * Rgb(tint) * exposure;
  l.fogOn = settings.fog;
  l.fogColor = Rgb(settings.fogColor);
  l.fogStart = settings.fogStart;
  l.fogEnd = settings.fogEnd;

  const Light* sun = nullptr;
  std::vector<const Light*> points;
  const Light* spot = nullptr;
  for (const Light* light : lights) {
    // Dark lights are dropped first, so they cannot take one of the limited slots from a lit one.
    if (light->intensity <= 0) continue;
    switch (light->type) {
      case LightType::kDirectional:
        // Only the brightest directional light is used, and the first of equals stays. ShadowSun
        // must choose by the same rule, or shadows would fall from a light that isn't the one
        // shining.
        if (!sun || Brightness(*light) > Brightness(*sun)) sun = light;
        break;
      case LightType::kPoint:
        points.push_back(light);
        break;
      case LightType::kSpot:
        if (!spot || Maths::Distance(light->transform().position(), eye) <
                         Maths::Distance(spot->transform().position(), eye)) {
          spot = light;
        }
        break;
    }
  }
  if (sun) {
    l.sunDirection = Maths::Normalize(sun->direction());
    l.sunColor = Rgb(sun->color, sun->intensity);
  } else {
    // A black sun adds nothing, so its direction can stay as it was.
    l.sunColor = Vec3(0);
  }
  // The lamps nearest the eye, by the edge of their reach.
  std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
    // A lamp 20 m away with range 15 scores 5 and goes ahead of one 8 m away with range 2, which
    // scores 6. Inside a lamp's reach the score is negative.
    return Maths::Distance(a->transform().position(), eye) - a->range <
           Maths::Distance(b->transform().position(), eye) - b->range;
  });
  l.pointCount = std::min<int>(kMaxPointLights, static_cast<int>(points.size()));
  for (int i = 0; i < l.pointCount; ++i) {
    // The range travels in w, and the shader divides by it, hence the floor of 0.01.
    l.pointPosition[i] = Vec4(points[i]->transform().position(), std::max(points[i]->range, 0.01f));
    l.pointColor[i] = Rgb(points[i]->color, points[i]->intensity);
  }
  for (int i = l.pointCount; i < kMaxPointLights; ++i) {
    // Spare slots are black, with a range of 1 so that even a stray read divides by something
    // other than zero.
    l.pointPosition[i] = Vec4(0, 0, 0, 1);
    l.pointColor[i] = Vec3(0);
  }
  if (spot) {
    l.spotOn = true;
    l.spotPosition = Vec4(spot->transform().position(), std::max(spot->range, 0.01f));
    // spotAngle is the full cone in degrees, so it is halved before the cosine: 60 gives cos 30,
    // about 0.866. A wider cone has a smaller w.
    l.spotDirection = Vec4(Maths::Normalize(spot->direction()),
                           std::cos(spot->spotAngle * 0.5f * Maths::kDegToRad));
    l.spotColor = Rgb(spot->color, spot->intensity);
  } else {
    // A w of 0 is what the scene shader takes as no spot light.
    l.spotPosition = Vec4(0);
  }
}

// Null means no shadow pass. If the brightest sun casts no shadows, a dimmer one that does is not
// used in its place.
const Light* ShadowSun(const std::vector<Light*>& lights) {
  const Light* sun = nullptr;
  for (const Light* light : lights) {
    if (light->type != LightType::kDirectional || light->intensity <= 0) continue;
    if (!sun || Brightness(*light) > Brightness(*sun)) sun = light;
  }
  return sun && sun->shadows ? sun : nullptr;
}

/// An orthographic view from the sun around the near part of what the camera
/// sees, moved only in whole texels so shadow edges stand still.
Mat4 ShadowViewProjection(const Light& sun, const Camera& camera, int resolution) {
  // Half the shadow distance, so a sphere of this radius centred that far ahead reaches from the
  // eye to the full distance: 50 m gives a radius of 25.
  const float radius = std::max(sun.shadowDistance, 1.0f) * 0.5f;
  const Transform& eye = camera.transform();
  const Vec3 centre = eye.position() + eye.forward() * radius;
  // With the sun almost straight overhead its direction is nearly parallel to up, which leaves the
  // rotation undefined, so forward serves as the up hint.
  const Quat rotation = Maths::LookRotation(
      sun.direction(), std::abs(sun.direction().y) > 0.99f ? Maths::kForward : Maths::kUp);
  const Mat4 turn = glm::mat4_cast(glm::inverse(rotation));
  Vec3 local = Vec3(turn * Vec4(centre, 1));
  // With radius 25 and 1024 texels this is about 0.049 m. A centre at x = 3.07 snaps down to 62
  // texels, about 3.03. Depth is left unsnapped, since moving along the sun's direction does not
  // slide the map sideways.
  const float texel = 2 * radius / float(resolution);
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Mat4 view = glm::translate(Mat4(1), -local) * turn;
  // The view's origin is the middle of the box, so the near plane is negative: for radius 25,
  // depth runs from -85 to 25.
  const Mat4 projection =
      glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - kShadowCasterReach, radius);
  return projection * view;
}

}  // namespace

// Marks add up over the cameras of a frame: this only ever sets seenThisFrame_, so a renderable
// missed by one camera stays seen if another had it.
void Renderer::Cull(Scene& scene, const Camera& camera, const Mat4& viewProjection,
                    std::vector<DrawItem>* out, const ViewInfo& view) {
  const Frustum frustum = Frustum::FromMatrix(viewProjection);
  const Vec3 eye = camera.transform().position();
  auto passes = [&](const Bounds& bounds, int layer) {
    return camera.SeesLayer(layer) && frustum.Intersects(bounds) &&
           bounds.Distance(eye) <= camera.CullDistance(layer);
  };
  for (Renderable* r : scene.renderables) {
    const Bounds bounds = r->worldBounds();
    if (!passes(bounds, r->object().layer())) continue;
    r->seenThisFrame_ = true;
    if (out) {
      r->Gather(view, *out);
    } else {
      const Renderable::DrawCount count = r->CountDraws(view);
      stats_.drawCalls += count.calls;
      stats_.triangles += count.triangles;
    }
  }
  // A batch is tested as a whole against its merged bounds, while the renderables were marked one
  // by one above, so visibility stays per renderer.
  for (const StaticBatcher::Batch& batch : batcher_.batches()) {
    if (!passes(batch.mesh->bounds, batch.layer)) continue;
    if (out) {
      out->push_back(batcher_.ItemOf(batch));
    } else {
      ++stats_.drawCalls;
      stats_.triangles += static_cast<int>(batch.mesh->indices.size() / 3);
    }
  }
}

void Renderer::DrawCamera(Scene& scene, const Camera& camera, IVec2 targetSize, bool toTexture) {
  const Vec4 r = camera.rect;
  // The rect is a fraction of the target as x, y, width and height: a width of 0.5 on 1280 pixels
  // gives 640. The floor of 1 keeps the aspect ratio below from dividing by zero.
  const glm::ivec4 viewport{int(std::lround(r.x * targetSize.x)),
                            int(std::lround(r.y * targetSize.y)),
                            std::max(1, int(std::lround(r.z * targetSize.x))),
                            std::max(1, int(std::lround(r.w * targetSize.y)))};
  Mat4 projection = camera.ProjectionMatrix(float(viewport.z) / float(viewport.w));
  // Targets are drawn upside down so that their first row is the picture's top,
  // as with every other texture.
  if (toTexture) projection = glm::scale(Mat4(1), Vec3(1, -1, 1)) * projection;
  // The flip is part of the matrix used for culling too, which is harmless as it encloses the same
  // volume. It does reverse the winding of triangles on the target, and DrawItems is told through
  // toTexture.
  const Mat4 viewProjection = projection * camera.ViewMatrix();
  const Transform& t = camera.transform();
  ViewInfo view{t.position(), t.right(), t.up(), t.forward()};

  if (!device_) {
    // Nothing is drawn: what the camera sees is still marked and counted, and
    // nothing is built or sorted for it.
    Cull(scene, camera, viewProjection, nullptr, view);
    return;
  }
  std::vector<DrawItem> items;
  Cull(scene, camera, viewProjection, &items, view);
  // These point into items, and depthOf turns a pointer back into an index, so items must not grow
  // or be reordered from here on.
  std::vector<const DrawItem*> opaque, blended;
  for (const DrawItem& item : items)
    (item.material->transparent() ? blended : opaque).push_back(&item);
  // Depth along the view, for front-to-back opaque draws (the rasteriser then
  // skips hidden fragments) and back-to-front blended ones.
  std::vector<float> depth(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    depth[i] = glm::dot(items[i].bounds.center() - view.position, view.forward);
  }
  auto depthOf = [&](const DrawItem* item) { return depth[size_t(item - items.data())]; };
  std::sort(opaque.begin(), opaque.end(), [&](const DrawItem* a, const DrawItem* b) {
    // Grouping by shader comes before depth, so front-to-back order holds only within one shader.
    if (a->material->shader() != b->material->shader()) {
      return a->material->shader() < b->material->shader();
    }
    return depthOf(a) < depthOf(b);
  });
  // Nearer glass and smoke cover what is behind.
  std::stable_sort(blended.begin(), blended.end(), [&](const DrawItem* a, const DrawItem* b) {
    // The queue outranks distance: an item of queue 1 at 5 m is drawn before one of queue 2 at 50
    // m. Full ties keep the order in which they were gathered.
    if (a->material->renderQueue != b->material->renderQueue) {
      return a->material->renderQueue < b->material->renderQueue;
    }
    return depthOf(a) > depthOf(b);
  });

  PassTarget target;
  target.texture = toTexture ? camera.targetTexture.get() : nullptr;
  target.viewport = viewport;
  target.clear = camera.clearFlags;
  const Vec3 horizon = scene.lighting.skyHorizon;
  target.background = camera.clearFlags == ClearFlags::kSky
                          ? Color(horizon.x, horizon.y, horizon.z, 1)
                          : camera.backgroundColor;
  device_->BeginPass(target);
  device_->DrawItems(opaque, viewProjection, view.position, scene.lighting, toTexture);
  // The sky lies on the far plane, so it goes after the opaque draws, which can then hide it, and
  // before the blended ones, which need it behind them.
  if (camera.clearFlags == ClearFlags::kSky) {
    device_->DrawSky(viewProjection, view.position, scene.lighting);
  }
  device_->DrawItems(blended, viewProjection, view.position, scene.lighting, toTexture);
}

void Renderer::RaiseVisibility(Scene& scene) {
  Runtime& runtime = engine_.runtime();
  auto raise = [&](Renderable& r, bool visible) {
    // Set before the hooks run, so a hook that asks already gets the new state.
    r.visible_ = visible;
    // Copy: a hook may add or remove components.
    std::vector<Component*> components = r.object().components();
    // Refs, because an earlier hook in this loop may destroy a later component; the null check
    // below then skips it.
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    for (const Ref<Component>& c : refs) {
      if (!c) continue;
      runtime.Guard(c.get(), visible ? "OnBecameVisible" : "OnBecameInvisible", [&] {
        if (visible) {
          c->OnBecameVisible();
        } else {
          c->OnBecameInvisible();
        }
      });
    }
  };
  // Taken before any hook runs, as the scene's plain pointers may dangle once one has.
  std::vector<Ref<Renderable>> nowVisible;
  for (Renderable* r : scene.renderables) {
    if (r->seenThisFrame_) nowVisible.emplace_back(r);
  }
  // Those seen last frame and not now, collected or not (hidden, disabled).
  for (const Ref<Renderable>& was : visible_) {
    Renderable* r = was.get();
    if (r && r->visible_ && !r->seenThisFrame_) raise(*r, false);
  }
  for (const Ref<Renderable>& now : nowVisible) {
    Renderable* r = now.get();
    if (r && !r->visible_) raise(*r, true);
  }
  visible_ = std::move(nowVisible);
  // Cleared now and not left to CollectScene, which skips disabled renderables: one switched off
  // before the next frame would otherwise keep its mark and never be told it became invisible.
  for (const Ref<Renderable>& r : visible_) {
    if (r) r->seenThisFrame_ = false;
  }
}

void Renderer::RenderShadows(Scene& scene, const Camera& main) {
  const Light* sun = ShadowSun(scene.lights);
  if (!sun) return;
  const int resolution = Maths::Clamp(sun->shadowResolution, kMinShadowMap, kMaxShadowMap);
  const Mat4 lightViewProjection = ShadowViewProjection(*sun, main, resolution);
  const Frustum frustum = Frustum::FromMatrix(lightViewProjection);
  const Transform& t = main.transform();
  // The main camera's view, not the sun's, so that whatever Gather derives from the view matches
  // the picture.
  const ViewInfo view{t.position(), t.right(), t.up(), t.forward()};
  std::vector<DrawItem> casters, items;
  for (Renderable* r : scene.renderables) {
    // Casting a shadow does not set seenThisFrame_: an object behind the camera can darken the
    // ground in view and still count as invisible.
    if (!r->CastsShadows() || !frustum.Intersects(r->worldBounds())) continue;
    items.clear();
    r->Gather(view, items);
    for (const DrawItem& item : items) {
      if (item.castShadows && !item.material->transparent()) casters.push_back(item);
    }
  }
  for (const StaticBatcher::Batch& batch : batcher_.batches()) {
    if (batch.castShadows && !batch.material->transparent() &&
        frustum.Intersects(batch.mesh->bounds)) {
      casters.push_back(batcher_.ItemOf(batch));
    }
  }
  stats_.shadowCasters = static_cast<int>(casters.size());
  FrameLighting& l = scene.lighting;
  l.shadowOn = true;
  // Takes a world position straight to map coordinates, with clip -1 landing on 0 and 1 on 1,
  // depth included.
  l.shadowMatrix = kClipToTexture * lightViewProjection;
  l.shadowStrength = Maths::Clamp01(sun->shadowStrength);
  // About a texel and a half, in metres.
  l.shadowNormalOffset = 1.5f * sun->shadowDistance / float(resolution);
  for (const DrawItem& item : casters) stats_.shadowTriangles += int(item.range.indexCount / 3);
  if (device_) device_->RenderShadowMap(casters, lightViewProjection, resolution);
}

void Renderer::DrawFrame() {
  const auto start = std::chrono::steady_clock::now();
  stats_ = {};
  Scene scene;
  CollectScene(scene);
  batcher_.Update(scene.statics);

  const Camera* main = nullptr;
  for (Camera* camera : scene.cameras) {
    // The first screen camera stands in until one tagged MainCamera turns up; of several tagged
    // ones the last in depth order wins. Cameras with a target texture are never chosen.
    if (!camera->targetTexture && (!main || camera->object().CompareTag("MainCamera"))) {
      main = camera;
    }
  }
  const Vec3 eye = main ? main->transform().position() : Vec3(0);
  if (scene.settings) {
    SetUpLighting(scene.lighting, *scene.settings, scene.lights, eye);
  } else {
    const RenderSettings defaults;
    SetUpLighting(scene.lighting, defaults, scene.lights, eye);
  }
  scene.lighting.time = static_cast<float>(Time::time());

  const IVec2 screen = Screen::size();
  if (device_) device_->BeginFrame(screen, options_.antiAliasing);

  // The shadow pass only feeds the shadow map: with nothing drawn it has no use.
  if (main && device_) RenderShadows(scene, *main);

  for (Camera* camera : scene.cameras) {
    const bool toTexture = camera->targetTexture != nullptr;
    // A target texture that cannot be rendered to drops its camera, which is not counted either.
    if (toTexture && !camera->targetTexture->isRenderTarget()) continue;
    const IVec2 size =
        toTexture ? IVec2(camera->targetTexture->width(), camera->targetTexture->height()) : screen;
    DrawCamera(scene, *camera, size, toTexture);
    ++stats_.cameras;
  }
  // Waits until all cameras have left their marks; raising earlier would report objects that a
  // later camera sees as invisible.
  RaiseVisibility(scene);
  stats_.visibleRenderers = static_cast<int>(visible_.size());

  std::stable_sort(ui_.begin(), ui_.end(), [](const Submitted& a, const Submitted& b) {
    return a.sortOrder < b.sortOrder;
  });
  if (device_) {
    device_->EndScene();
    std::vector<const UiDrawList*> lists;
    for (const Submitted& s : ui_) lists.push_back(s.list);
    device_->DrawUi(lists, screen);
    // With a device Cull adds nothing to the figures, so these are not counted twice.
    stats_.drawCalls += device_->drawCalls;
    stats_.triangles += device_->triangles;
    if (!captures_.empty()) {
      Image shot = device_->ReadScreen(screen);
      std::vector<std::function<void(Image)>> waiting;
      // Emptied before the callbacks run: one that asks for another capture lands in the next
      // frame's list instead of altering the one being walked.
      waiting.swap(captures_);
      for (auto& done : waiting) done(shot);
    }
  } else {
    for (const Submitted& s : ui_) stats_.drawCalls += static_cast<int>(s.list->commands.size());
    // Nothing was drawn: a waiting capture hears so rather than waiting for ever.
    std::vector<std::function<void(Image)>> waiting;
    waiting.swap(captures_);
    for (auto& done : waiting) done(Image{});
  }
  ui_.clear();
  if (present_) present_();
  stats_.drawMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::optional<Image> Renderer::ReadScreen() {
  if (!device_) return std::nullopt;
  return device_->ReadScreen(Screen::size());
}

void Renderer::CaptureScreen(std::function<void(Image)> done) {
  if (done) captures_.push_back(std::move(done));
}

std::optional<Image> Renderer::ReadTexture(const Texture& target) {
  if (!device_ || !target.isRenderTarget()) return std::nullopt;
  return device_->ReadTarget(const_cast<Texture&>(target));
}

// Works from the cameras passed in and not those collected, so a disabled camera can be drawn too;
// null entries are skipped. It gives nullopt without a device or for an empty size.
std::optional<Image> Renderer::RenderCameras(std::span<Camera* const> cameras, IVec2 size) {
  if (!device_ || size.x <= 0 || size.y <= 0) return std::nullopt;
  std::shared_ptr<Texture> target = Texture::RenderTarget(size.x, size.y);
  Scene scene;
  CollectScene(scene);
  batcher_.Update(scene.statics);
  const Vec3 eye = cameras.empty() || !cameras[0] ? Vec3(0) : cameras[0]->transform().position();
  const RenderSettings defaults;
  SetUpLighting(scene.lighting, scene.settings ? *scene.settings : defaults, scene.lights, eye);
  scene.lighting.time = static_cast<float>(Time::time());
  std::vector<Camera*> ordered;
  for (Camera* c : cameras) {
    if (c) ordered.push_back(c);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (!ordered.empty()) RenderShadows(scene, *ordered.front());
  for (Camera* camera : ordered) {
    std::shared_ptr<Texture> own = camera->targetTexture;
    // DrawCamera takes its target from the camera, so the shared one is lent for the call and the
    // camera's own put back after it.
    camera->targetTexture = target;
    DrawCamera(scene, *camera, size, true);
    camera->targetTexture = own;
  }
  // These marks belong to the picture alone; left in place, they could pass for something seen in
  // the next frame.
  for (Renderable* r : scene.renderables) r->seenThisFrame_ = false;
  return device_->ReadTarget(*target);
}

}  // namespace tipper
