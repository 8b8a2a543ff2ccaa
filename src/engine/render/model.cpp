/*
 * Loads glTF models into meshes, materials and animation clips in the engine's own space.
 * Model::Load answers from a cache or passes the bytes to FromBytes, which parses them with
 * tinygltf, then converts images, materials, nodes and clips in that order, as materials point at
 * textures and nodes at materials. x is negated in vertices, node matrices and the position and
 * rotation keys alike, and the triangles' winding is swapped to suit. whole() merges the node
 * meshes on first use, and ReleaseUnused drops cached models that nothing else uses.
 */
#include "engine/render/model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/engine.h"

namespace tipper {

namespace {

constexpr int kTriangles = 4;          // glTF primitive mode
constexpr float kDisplayGamma = 2.2f;  // glTF colours are linear; ours are as shown

// A path is in `loaded` or `failed`, not both; `failed` keeps a broken file from being read and
// logged again. std::less<> lets a string_view be looked up without building a string.
struct ModelCache {
  std::map<std::string, std::shared_ptr<Model>, std::less<>> loaded;
  std::set<std::string, std::less<>> failed;
};

AppStatic<ModelCache> cache;

/// Our space is glTF's with x negated.
const Mat4 kMirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));

// Clamps first, as pow of a negative base gives NaN. Linear 0.5 becomes about 0.73; 0 and 1 stay
// as they are.
float ToDisplay(float linear) { return std::pow(Maths::Clamp01(linear), 1.0f / kDisplayGamma); }

// tinygltf calls this for the pictures it loads. It reports the pixels as four 8-bit channels,
// which FromBytes counts on when it compares the byte count with width * height * 4.
bool DecodeGltfImage(tinygltf::Image* image, const int, std::string* error, std::string*, int, int,
                     const unsigned char* bytes, int size, void*) {
  std::optional<Image> decoded =
      DecodeImage(std::span<const uint8_t>(bytes, static_cast<size_t>(size)), error);
  if (!decoded) return false;
  image->width = decoded->width;
  image->height = decoded->height;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image = std::move(decoded->rgba);
  return true;
}

/// Reads element `index` of an accessor as up to four floats, normalising
/// integer components when the accessor says so.
class AccessorReader {
 public:
  // Follows accessor to buffer view to buffer and checks each index on the way. A failure leaves
  // `accessor_` null, which valid() reports; Read and ReadIndex don't check, so callers ask
  // valid() first and keep the index below count().
  AccessorReader(const tinygltf::Model& model, int accessorIndex) {
    if (accessorIndex < 0 || accessorIndex >= int(model.accessors.size())) return;
    accessor_ = &model.accessors[accessorIndex];
    if (accessor_->bufferView < 0 || accessor_->bufferView >= int(model.bufferViews.size())) {
      accessor_ = nullptr;
      return;
    }
    const tinygltf::BufferView& view = model.bufferViews[accessor_->bufferView];
    if (view.buffer < 0 || view.buffer >= int(model.buffers.size())) {
      accessor_ = nullptr;
      return;
    }
    const tinygltf::Buffer& buffer = model.buffers[view.buffer];
    components_ = tinygltf::GetNumComponentsInType(accessor_->type);
    componentSize_ = tinygltf::GetComponentSizeInBytes(accessor_->componentType);
    if (components_ <= 0 || componentSize_ <= 0) {
      accessor_ = nullptr;
      return;
    }
    stride_ = accessor_->ByteStride(view);
    const size_t start = view.byteOffset + accessor_->byteOffset;
    // The last element needs only its own bytes, not a full stride: three elements of 12 bytes, 16
    // apart, span 2 * 16 + 12 = 44 bytes.
    const size_t span = accessor_->count == 0 ? 0
                                              : (accessor_->count - 1) * size_t(stride_) +
                                                    size_t(components_) * componentSize_;
    // A file whose accessor runs past its buffer is broken, not something to read.
    if (stride_ <= 0 || start + span > buffer.data.size() ||
        view.byteOffset + view.byteLength > buffer.data.size()) {
      accessor_ = nullptr;
      return;
    }
    data_ = buffer.data.data() + start;
  }

  bool valid() const { return accessor_ != nullptr; }
  size_t count() const { return accessor_ ? accessor_->count : 0; }
  int components() const { return components_; }

  Vec4 Read(size_t index, Vec4 fallback = Vec4(0, 0, 0, 1)) const {
    // Components the accessor lacks keep the fallback's value, so an RGB colour gets alpha 1.
    Vec4 out = fallback;
    const uint8_t* p = data_ + index * stride_;
    for (int c = 0; c < std::min(components_, 4); ++c)
      out[c] = Component(p + static_cast<ptrdiff_t>(c) * componentSize_);
    return out;
  }

  uint32_t ReadIndex(size_t index) const {
    const uint8_t* p = data_ + index * stride_;
    switch (accessor_->componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
      default: {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
    }
  }

 private:
  float Component(const uint8_t* p) const {
    const bool normalized = accessor_->normalized;
    switch (accessor_->componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized ? *p / 255.0f : *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return normalized ? v / 65535.0f : v;
      }
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        int8_t v = static_cast<int8_t>(*p);
        // A signed byte reaches -128, and -128 / 127 is just below -1, hence the max.
        return normalized ? std::max(v / 127.0f, -1.0f) : v;
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v;
        std::memcpy(&v, p, sizeof v);
        return normalized ? std::max(v / 32767.0f, -1.0f) : v;
      }
      default: {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(v);
      }
    }
  }

  const tinygltf::Accessor* accessor_ = nullptr;
  const uint8_t* data_ = nullptr;
  int components_ = 0;
  int componentSize_ = 0;
  int stride_ = 0;
};

Mat4 NodeMatrix(const tinygltf::Node& node) {
  Mat4 m(1);
  if (node.matrix.size() == 16) {
    // glTF stores matrices column by column, as glm does, so element 13 goes to m[3][1], the y
    // translation.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
  } else {
    Vec3 t(0), s(1);
    Quat r(1, 0, 0, 0);
    if (node.translation.size() == 3) {
      t = {float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
    }
    if (node.rotation.size() == 4) {
      // glm's constructor takes w first, while glTF stores x, y, z, w.
      r = Quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]),
               float(node.rotation[2]));
    }
    if (node.scale.size() == 3) {
      s = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
    }
    m = glm::translate(Mat4(1), t) * glm::mat4_cast(r) * glm::scale(Mat4(1), s);
  }
  // Mirroring on both sides keeps products right: the two inner mirrors cancel when a parent's
  // matrix is multiplied by its child's. A translation of (2, 3, 4) becomes (-2, 3, 4).
  return kMirror * m * kMirror;
}

MaterialRef ToMaterial(const tinygltf::Model& model, int index,
                       std::vector<std::shared_ptr<Texture>>& textures) {
  auto material = std::make_shared<Material>(Shader::kLit);
  if (index < 0 || index >= int(model.materials.size())) return material;
  const tinygltf::Material& source = model.materials[index];
  material->SetName(source.name);
  const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
  if (factor.size() == 4) {
    // Alpha is coverage, not light, so it skips the gamma curve.
    material->SetColor({ToDisplay(float(factor[0])), ToDisplay(float(factor[1])),
                        ToDisplay(float(factor[2])), float(factor[3])});
  }
  // Other alpha modes, "MASK" among them, stay opaque.
  if (source.alphaMode == "BLEND") material->blend = BlendMode::kAlpha;
  material->doubleSided = source.doubleSided;
  const int textureIndex = source.pbrMetallicRoughness.baseColorTexture.index;
  if (textureIndex >= 0 && textureIndex < int(model.textures.size())) {
    // A material names a texture, and the texture names the image; `textures` is indexed by image
    // and holds null for one without usable pixels.
    const int image = model.textures[textureIndex].source;
    if (image >= 0 && image < int(textures.size())) material->SetMainTexture(textures[image]);
  }
  return material;
}

/// Appends one triangle primitive to `mesh`; false when the file is broken.
bool AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, Mesh& mesh) {
  auto attribute = [&](const char* name) {
    auto it = primitive.attributes.find(name);
    // A missing attribute becomes index -1, which gives an invalid reader.
    return AccessorReader(model, it == primitive.attributes.end() ? -1 : it->second);
  };
  AccessorReader positions = attribute("POSITION");
  if (!positions.valid() || positions.components() != 3) return false;
  AccessorReader normals = attribute("NORMAL");
  AccessorReader colors = attribute("COLOR_0");
  AccessorReader uvs = attribute("TEXCOORD_0");
  const size_t count = positions.count();
  // Earlier primitives may already have filled the mesh, so this one's indices are shifted by
  // `base`.
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  for (size_t i = 0; i < count; ++i) {
    Vec3 p(positions.Read(i));
    mesh.positions.push_back({-p.x, p.y, p.z});
    // Missing data gets a default (normal up, white, UV 0), so the four arrays keep the same
    // length, which BuildWhole relies on when it indexes them together.
    Vec3 n = normals.valid() && i < normals.count() ? Vec3(normals.Read(i)) : Vec3(0, 1, 0);
    mesh.normals.push_back(Maths::Normalize({-n.x, n.y, n.z}));
    Vec4 c = colors.valid() && i < colors.count() ? colors.Read(i) : Vec4(1);
    mesh.colors.push_back({ToDisplay(c.r), ToDisplay(c.g), ToDisplay(c.b), c.a});
    mesh.uvs.push_back(uvs.valid() && i < uvs.count() ? Vec2(uvs.Read(i)) : Vec2(0));
  }
  SubMesh sub{static_cast<uint32_t>(mesh.indices.size()), 0};
  AccessorReader indices(model, primitive.indices);
  // Without an index accessor the vertices are taken in order; leftovers short of a triangle are
  // ignored, so 7 vertices make 2 triangles.
  const size_t indexCount = primitive.indices >= 0 ? indices.count() : count;
  if (primitive.indices >= 0 && !indices.valid()) return false;
  for (size_t i = 0; i + 2 < indexCount; i += 3) {
    uint32_t tri[3];
    for (int k = 0; k < 3; ++k) {
      tri[k] = primitive.indices >= 0 ? indices.ReadIndex(i + k) : uint32_t(i + k);
      // Compared before `base` is added; otherwise a bad index could land unnoticed on another
      // primitive's vertices, or past the end.
      if (tri[k] >= count) return false;
    }
    // Mirroring turns a triangle inside out; swapping two corners turns it back.
    mesh.indices.push_back(base + tri[0]);
    // With `base` 10, the triangle 0, 1, 2 is stored as 10, 12, 11.
    mesh.indices.push_back(base + tri[2]);
    mesh.indices.push_back(base + tri[1]);
  }
  sub.indexCount = static_cast<uint32_t>(mesh.indices.size()) - sub.firstIndex;
  mesh.subMeshes.push_back(sub);
  if (!normals.valid()) mesh.RecalculateNormals();
  return true;
}

/// A channel's keys mirrored into our space; false when the file is broken.
bool ReadChannel(const tinygltf::Model& model, const tinygltf::Animation& animation,
                 const tinygltf::AnimationChannel& from, AnimationChannel& to) {
  // `to.property` must be set by the caller beforehand, as it decides how the values are mirrored
  // below.
  if (from.sampler < 0 || from.sampler >= int(animation.samplers.size())) return false;
  if (from.target_node < 0 || from.target_node >= int(model.nodes.size())) return false;
  const tinygltf::AnimationSampler& sampler = animation.samplers[from.sampler];
  to.node = model.nodes[from.target_node].name;
  to.step = sampler.interpolation == "STEP";
  // A cubic spline keeps three values a key: in-tangent, value, out-tangent.
  const bool cubic = sampler.interpolation == "CUBICSPLINE";
  const size_t valueStride = cubic ? 3 : 1;
  const size_t valueOffset = cubic ? 1 : 0;
  AccessorReader times(model, sampler.input);
  AccessorReader values(model, sampler.output);
  if (!times.valid() || !values.valid() || times.components() != 1) return false;
  if (values.count() < times.count() * valueStride) return false;
  const int wanted = from.target_path == "rotation" ? 4 : 3;
  if (values.components() != wanted) return false;
  for (size_t k = 0; k < times.count(); ++k) {
    const float t = times.Read(k).x;
    // Times must be finite and never go back; equal neighbours are allowed.
    if (!std::isfinite(t) || (!to.times.empty() && t < to.times.back())) return false;
    to.times.push_back(t);
    // For a cubic spline, key 2 reads value 2 * 3 + 1 = 7, and the tangents are dropped; otherwise
    // it reads value 2.
    const Vec4 v = values.Read(k * valueStride + valueOffset);
    if (to.property == AnimationChannel::Property::kPosition) {
      to.values.push_back({-v.x, v.y, v.z, 0});
    } else if (to.property == AnimationChannel::Property::kRotation) {
      // Mirroring x turns a rotation about (x, y, z) into one about (x, -y, -z).
      const Quat q = glm::normalize(Quat(v.w, v.x, -v.y, -v.z));
      to.values.push_back({q.x, q.y, q.z, q.w});
    } else {
      // Scale is the same on either side of the mirror, so nothing is negated.
      to.values.push_back({v.x, v.y, v.z, 0});
    }
  }
  // An empty channel counts as broken, so ReadClips can take times.back().
  return !to.times.empty();
}

/// The file's animations; channels of weights and unnamed nodes are skipped.
bool ReadClips(const tinygltf::Model& model, std::vector<AnimationClip>& clips,
               std::string* error) {
  for (size_t a = 0; a < model.animations.size(); ++a) {
    const tinygltf::Animation& animation = model.animations[a];
    AnimationClip clip;
    // The number is the animation's place in the file, so an unnamed first one is "animation0".
    clip.name = animation.name.empty() ? fmt::format("animation{}", a) : animation.name;
    for (const tinygltf::AnimationChannel& from : animation.channels) {
      AnimationChannel channel;
      if (from.target_path == "translation") {
        channel.property = AnimationChannel::Property::kPosition;
      } else if (from.target_path == "rotation") {
        channel.property = AnimationChannel::Property::kRotation;
      } else if (from.target_path == "scale") {
        channel.property = AnimationChannel::Property::kScale;
      } else {
        continue;
      }
      if (!ReadChannel(model, animation, from, channel)) {
        if (error) *error = fmt::format("animation \"{}\" has a broken channel", clip.name);
        return false;
      }
      // Checked after reading, so a broken channel fails the file even when its node has no name.
      if (channel.node.empty()) continue;
      // The clip lasts until the latest last key: channels ending at 1.0 and 2.5 give 2.5.
      clip.duration = std::max(clip.duration, channel.times.back());
      clip.channels.push_back(std::move(channel));
    }
    clips.push_back(std::move(clip));
  }
  return true;
}

}  // namespace

std::shared_ptr<Model> Model::Load(std::string_view assetPath) {
  ModelCache& models = *cache;
  if (auto it = models.loaded.find(assetPath); it != models.loaded.end()) return it->second;
  if (models.failed.contains(assetPath)) return nullptr;
  // Stays when the path isn't found or its bytes can't be read; FromBytes overwrites it with its
  // own reason.
  std::string error = "missing";
  std::shared_ptr<Model> model;
  if (Engine::Exists()) {
    const Assets& assets = Engine::Get().assets();
    if (auto file = assets.Locate(assetPath)) {
      if (auto bytes = assets.ReadBytes(assetPath)) {
        // The folder lets tinygltf find buffers and images the file names by relative path.
        model = FromBytes(*bytes, assetPath, file->parent_path().string(), &error);
      }
    }
  }
  if (!model) {
    Log::Error("Model {}: {}", assetPath, error);
    models.failed.insert(std::string(assetPath));
    return nullptr;
  }
  model->path_ = std::string(assetPath);
  models.loaded.emplace(std::string(assetPath), model);
  return model;
}

std::shared_ptr<Model> Model::FromBytes(std::span<const uint8_t> bytes, std::string_view where,
                                        const std::string& baseDir, std::string* error) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(DecodeGltfImage, nullptr);
  tinygltf::Model source;
  std::string err, warn;
  // Binary glTF files begin with the four characters "glTF"; everything else is parsed as JSON
  // text.
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  const bool ok = binary ? loader.LoadBinaryFromMemory(&source, &err, &warn, bytes.data(),
                                                       static_cast<unsigned>(bytes.size()), baseDir)
                         : loader.LoadASCIIFromString(&source, &err, &warn,
                                                      reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<unsigned>(bytes.size()), baseDir);
  if (!ok) {
    if (error) *error = err.empty() ? "not a glTF file" : err;
    return nullptr;
  }

  std::vector<std::shared_ptr<Texture>> textures;
  for (tinygltf::Image& image : source.images) {
    if (image.width <= 0 || image.image.size() != size_t(image.width) * image.height * 4) {
      // A null keeps later images at their own index, which ToMaterial uses.
      textures.push_back(nullptr);
      continue;
    }
    Image pixels{image.width, image.height, std::move(image.image)};
    textures.push_back(Texture::FromImage(
        std::move(pixels),
        {.filter = TextureFilter::kTrilinear, .wrap = TextureWrap::kRepeat, .mipmaps = true}));
  }
  std::vector<MaterialRef> materials;
  materials.reserve(source.materials.size());
  for (int i = 0; i < int(source.materials.size()); ++i) {
    // Built once for the model, so nodes with the same glTF material share one object, and
    // changing it changes them together.
    materials.push_back(ToMaterial(source, i, textures));
  }
  const MaterialRef fallback = std::make_shared<Material>(Shader::kLit);

  auto model = std::make_shared<Model>();
  // Sized up front, since a child's `parent` may be set before the loop has reached the child.
  model->nodes_.resize(source.nodes.size());
  for (size_t i = 0; i < source.nodes.size(); ++i) {
    const tinygltf::Node& from = source.nodes[i];
    Node& node = model->nodes_[i];
    node.name = from.name;
    node.local = NodeMatrix(from);
    for (int child : from.children) {
      // A node as its own child is refused here; longer loops are caught when the world matrices
      // are built.
      if (child < 0 || child >= int(source.nodes.size()) || child == int(i)) {
        if (error) *error = fmt::format("node {} has a bad child", i);
        return nullptr;
      }
      model->nodes_[child].parent = static_cast<int>(i);
    }
    if (from.mesh < 0) continue;
    if (from.mesh >= int(source.meshes.size())) {
      if (error) *error = fmt::format("node {} has a bad mesh", i);
      return nullptr;
    }
    // Nodes that name the same glTF mesh get a Mesh each.
    auto mesh = std::make_shared<Mesh>();
    for (const tinygltf::Primitive& primitive : source.meshes[from.mesh].primitives) {
      if (primitive.mode != kTriangles) {
        Log::Warning("Model {}: node {} has a primitive that is not triangles; skipped", where,
                     from.name);
        continue;
      }
      if (!AddPrimitive(source, primitive, *mesh)) {
        if (error) *error = fmt::format("node {} has broken vertex data", from.name);
        return nullptr;
      }
      const int m = primitive.material;
      // Pushed in step with the sub-mesh AddPrimitive added, so materials[s] belongs to sub-mesh
      // s.
      node.materials.push_back(m >= 0 && m < int(materials.size()) ? materials[m] : fallback);
    }
    mesh->RecalculateBounds();
    node.mesh = std::move(mesh);
  }
  // World matrices: a parent may come after its child in the file, so climb.
  for (size_t i = 0; i < model->nodes_.size(); ++i) {
    Mat4 world = model->nodes_[i].local;
    int depth = 0;
    for (int p = model->nodes_[i].parent; p >= 0; p = model->nodes_[p].parent) {
      // A climb without a loop takes fewer steps than there are nodes, so more steps than nodes
      // prove a loop.
      if (++depth > int(model->nodes_.size())) {
        if (error) *error = "the node tree has a loop";
        return nullptr;
      }
      // The parent goes on the left: grandparent.local * parent.local * local in the end.
      world = model->nodes_[p].local * world;
    }
    model->nodes_[i].world = world;
  }
  if (!ReadClips(source, model->clips_, error)) return nullptr;
  return model;
}

const Model::Node* Model::FindNode(std::string_view name) const {
  // Names can repeat; the first in file order wins.
  for (const Node& node : nodes_) {
    if (node.name == name) return &node;
  }
  return nullptr;
}

const AnimationClip* Model::FindClip(std::string_view name) const {
  for (const AnimationClip& clip : clips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

bool Model::Held() const {
  // Renderers hold a model's meshes, not the model: count the references the
  // model makes itself to each of them.
  std::map<const Mesh*, long> own;
  for (const Node& node : nodes_) {
    if (node.mesh) own[node.mesh.get()] += 1;
  }
  if (whole_.mesh) own[whole_.mesh.get()] += 1;
  const auto heldElsewhere = [&](const std::shared_ptr<Mesh>& mesh) {
    // A mesh shared by its node and `whole_` has an own count of 2; a renderer holding it makes
    // the use count 3, so the model is held.
    return mesh && mesh.use_count() > own[mesh.get()];
  };
  if (heldElsewhere(whole_.mesh)) return true;
  return std::any_of(nodes_.begin(), nodes_.end(),
                     [&](const Node& node) { return heldElsewhere(node.mesh); });
}

size_t Model::ReleaseUnused() {
  return std::erase_if(cache->loaded, [](const auto& entry) {
    // A use count of 1 is the cache's own reference. `failed` is left alone, so broken paths stay
    // refused.
    return entry.second.use_count() == 1 && !entry.second->Held();
  });
}

const Model::Node& Model::whole() const {
  if (!wholeBuilt_) BuildWhole();
  return whole_;
}

void Model::BuildWhole() const {
  wholeBuilt_ = true;
  whole_.name = "";
  const Node* only = nullptr;
  int meshes = 0;
  for (const Node& node : nodes_) {
    if (node.mesh && ++meshes == 1) only = &node;
  }
  // Most props are one mesh at the root: the merged mesh would be a copy.
  if (meshes == 1 && only->world == Mat4(1) &&
      only->materials.size() == only->mesh->subMeshCount()) {
    whole_.mesh = only->mesh;
    // Sharing the node's mesh is why Held counts `whole_` as a reference of the model's own.
    whole_.materials = only->materials;
    return;
  }
  auto mesh = std::make_shared<Mesh>();
  for (const Node& node : nodes_) {
    if (!node.mesh) continue;
    // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by 2,
    // the normal (1, 1, 0) turns into (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(node.world)));
    // A negative determinant, such as -1 for a scale of (-1, 1, 1), means the node mirrors its
    // mesh, so two corners are swapped below to keep front faces outward.
    const bool flips = glm::determinant(glm::mat3(node.world)) < 0;
    const auto base = static_cast<uint32_t>(mesh->positions.size());
    for (size_t v = 0; v < node.mesh->positions.size(); ++v) {
      mesh->positions.push_back(Vec3(node.world * Vec4(node.mesh->positions[v], 1)));
      mesh->normals.push_back(Maths::Normalize(normalMatrix * node.mesh->normals[v]));
      mesh->colors.push_back(node.mesh->colors[v]);
      mesh->uvs.push_back(node.mesh->uvs[v]);
    }
    for (size_t s = 0; s < node.mesh->subMeshCount(); ++s) {
      const SubMesh from = node.mesh->subMesh(s);
      // Sub-meshes aren't merged by material: a node with two adds two, and `whole_.materials`
      // gets one entry for each.
      SubMesh to{static_cast<uint32_t>(mesh->indices.size()), from.indexCount};
      for (uint32_t i = 0; i + 2 < from.indexCount; i += 3) {
        const uint32_t* tri = &node.mesh->indices[from.firstIndex + i];
        mesh->indices.push_back(base + tri[0]);
        mesh->indices.push_back(base + (flips ? tri[2] : tri[1]));
        mesh->indices.push_back(base + (flips ? tri[1] : tri[2]));
      }
      mesh->subMeshes.push_back(to);
      whole_.materials.push_back(node.materials[s]);
    }
  }
  mesh->RecalculateBounds();
  whole_.mesh = std::move(mesh);
}

}  // namespace tipper
