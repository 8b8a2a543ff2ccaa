/*
 * Loads materials from JSON, shares them by asset path, and turns them back into JSON. Load reads
 * the file and passes it to FromJson, then caches the result; a path that failed is remembered
 * too. The two field kinds at the end connect this to described fields: a string goes through the
 * cache, while an inline object becomes a material of its own. Whether a material has a path
 * decides how it is written back, as that path or as a full description.
 */
#include "engine/render/material.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/engine.h"

namespace tipper {

namespace {

constexpr std::string_view kMaterialExtension = ".material.json";

// `loaded` keeps its materials alive until ReleaseUnused. `failed` saves reading and logging a bad
// path again on each request. std::less<> allows lookups by string_view without building a string.
struct MaterialCache {
  std::map<std::string, MaterialRef, std::less<>> loaded;
  std::set<std::string, std::less<>> failed;
  MaterialRef fallback;
};

AppStatic<MaterialCache> cache;

// Names must match exactly, including case; on no match `value` keeps what it had.
template <class E>
bool ReadEnum(const Json& in, E& value) {
  for (const auto& entry : EnumNames(E{})) {
    if (in.AsString() == entry.name) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

// Anything but an array of two leaves the fallback in place, without an error.
Vec2 ReadVec2(const Json& in, Vec2 fallback) {
  if (!in.IsArray() || in.size() != 2) return fallback;
  return {static_cast<float>(in[0].AsNumber()), static_cast<float>(in[1].AsNumber())};
}

template <class E>
const char* EnumText(E value) {
  for (const auto& entry : EnumNames(E{})) {
    if (entry.value == value) return entry.name;
  }
  return "";
}

Json WriteVec2(Vec2 v) {
  Json out = Json::Array();
  out.Append(Json(v.x));
  out.Append(Json(v.y));
  return out;
}

}  // namespace

// Made on first use and shared by all callers, so a change to it shows wherever it is used; Clone
// it before changing anything.
const MaterialRef& DefaultMaterial() {
  MaterialRef& material = cache->fallback;
  if (!material) material = std::make_shared<Material>(Shader::kLit);
  return material;
}

// A count of 1 means only the cache still holds the material. A later Load of that path reads the
// file again and gives a new object.
size_t Material::ReleaseUnused() {
  return std::erase_if(cache->loaded,
                       [](const auto& entry) { return entry.second.use_count() == 1; });
}

// The asset path comes without its extension: "props/wood" reads "props/wood.material.json".
// Callers that ask for the same path share one object.
MaterialRef Material::Load(std::string_view assetPath) {
  MaterialCache& materials = *cache;
  if (auto it = materials.loaded.find(assetPath); it != materials.loaded.end()) return it->second;
  // Load does not try a failed path again, even if the file has appeared since.
  if (materials.failed.contains(assetPath)) return nullptr;
  const std::string file = std::string(assetPath) + std::string(kMaterialExtension);
  std::optional<std::string> text;
  if (Engine::Exists()) text = Engine::Get().assets().ReadText(file);
  // Stays as it is when there was no text to parse, which includes running without an engine.
  std::string error = "missing";
  std::optional<Json> json;
  if (text) json = Json::Parse(*text, &error);
  MaterialRef material;
  if (json) material = FromJson(*json, file);
  if (!material) {
    // FromJson logs its own reason, so only a missing or unparsable file is reported here.
    if (!json) Log::Error("Material {}: {}", file, error);
    materials.failed.insert(std::string(assetPath));
    return nullptr;
  }
  // The path marks the material as a shared asset, and MaterialKind writes it in place of the
  // contents.
  material->path_ = std::string(assetPath);
  if (material->name_.empty()) material->name_ = std::string(assetPath);
  materials.loaded.emplace(std::string(assetPath), material);
  return material;
}

// Only a non-object gives null. Unknown fields and bad values are logged and the rest is kept. The
// result is not cached and has no path.
MaterialRef Material::FromJson(const Json& description, std::string_view where) {
  if (!description.IsObject()) {
    Log::Error("Material {}: expected an object", where);
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  // Collects failures over all the members, so that several bad values make one log line at the
  // end.
  bool ok = true;
  description.ForEachMember([&](std::string_view key, const Json& value) {
    if (key == "shader") {
      ok &= ReadEnum(value, material->shader_);
    } else if (key == "blend") {
      ok &= ReadEnum(value, material->blend);
    } else if (key == "name") {
      material->name_ = value.AsString();
    } else if (key == "doubleSided") {
      material->doubleSided = value.AsBool();
    } else if (key == "renderQueue") {
      material->renderQueue = static_cast<int>(value.AsInt());
    } else if (key == "mainTextureOffset") {
      material->mainTextureOffset = ReadVec2(value, material->mainTextureOffset);
    } else if (key == "mainTextureScale") {
      material->mainTextureScale = ReadVec2(value, material->mainTextureScale);
    } else if (key.starts_with("_")) {
      // The kind of a property follows its value: number, picture path or colour.
      if (value.IsNumber()) {
        material->SetFloat(key, static_cast<float>(value.AsNumber()));
      } else if (value.IsString() && !value.AsString().starts_with("#")) {
        // A string without a leading "#" is a picture path: "wood.png" comes here, "#ff0000" goes
        // to the colour branch.
        material->SetTexture(key,
                             Texture::Load(value.AsString(), {.filter = TextureFilter::kTrilinear,
                                                              .wrap = TextureWrap::kRepeat,
                                                              .mipmaps = true}));
      } else {
        // Colours go through the same field kind that ToJson writes them with, so both sides agree
        // on the format.
        ReadContext context(std::string{where});
        Color color;
        KindOf<Color>().Read(value, &color, context);
        ok &= context.errors().empty();
        material->SetColor(key, color);
      }
    } else {
      Log::Error("Material {}: unknown field \"{}\"", where, key);
    }
  });
  if (!ok) Log::Error("Material {}: a shader, blend or colour value is not understood", where);
  return material;
}

// The maps are copied but the textures in them stay shared. Clearing the path makes the copy be
// written out in full, not as a reference to the file it came from.
MaterialRef Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->path_.clear();
  return copy;
}

// A colour that was never set reads as white, which changes nothing when multiplied in.
Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::White() : it->second;
}

// Colours, floats and textures are kept in separate maps, so setting one kind does not remove
// another kind under the same name.
void Material::SetColor(std::string_view property, Color color) {
  colors_.insert_or_assign(std::string(property), color);
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  floats_.insert_or_assign(std::string(property), value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  textures_.insert_or_assign(std::string(property), std::move(texture));
}

// True also for a texture property that was set to null, although GetTexture then returns null.
bool Material::HasProperty(std::string_view property) const {
  return colors_.contains(property) || floats_.contains(property) || textures_.contains(property);
}

Json Material::ToJson() const {
  Json out = Json::Object();
  out.Set("shader", Json(EnumText(shader_)));
  // The values tested from here on must match a new Material's defaults, because FromJson leaves
  // an omitted field as constructed.
  if (blend != BlendMode::kOpaque) out.Set("blend", Json(EnumText(blend)));
  if (!name_.empty()) out.Set("name", Json(name_));
  if (doubleSided) out.Set("doubleSided", Json(true));
  if (renderQueue != 0) out.Set("renderQueue", Json(renderQueue));
  if (mainTextureOffset != Vec2(0)) out.Set("mainTextureOffset", WriteVec2(mainTextureOffset));
  if (mainTextureScale != Vec2(1)) out.Set("mainTextureScale", WriteVec2(mainTextureScale));
  WriteContext context;
  for (const auto& [key, color] : colors_) out.Set(key, KindOf<Color>().Write(&color, context));
  for (const auto& [key, value] : floats_) out.Set(key, Json(value));
  for (const auto& [key, texture] : textures_) {
    // A texture without a path, such as one made in memory, has nothing to be named by and is left
    // out.
    if (texture && !texture->path().empty()) out.Set(key, Json(texture->path()));
  }
  return out;
}

namespace {

class MaterialKind final : public TypedKind<MaterialRef> {
 public:
  std::string name() const override { return "material"; }
  // A string shares the cached material, so two fields naming one path point at the same object;
  // an inline object makes a separate one each time.
  void ReadValue(const Json& in, MaterialRef& value, ReadContext& context) const override {
    if (in.IsNull()) {
      value.reset();
    } else if (in.IsString()) {
      value = Material::Load(in.AsString());
      if (!value) context.Error("no material \"" + in.AsString() + "\"");
    } else if (in.IsObject()) {
      value = Material::FromJson(in, context.file());
    } else {
      context.Error("expected a material path or description");
    }
  }
  // The path wins over the contents, so changes made to a loaded material are not written here;
  // those to a clone are.
  Json WriteValue(const MaterialRef& value, WriteContext&) const override {
    if (!value) return Json();
    if (!value->path().empty()) return Json(value->path());
    return value->ToJson();
  }
  // Compares identity, not contents: two inline materials with equal values count as different.
  bool EqualValue(const MaterialRef& a, const MaterialRef& b) const override { return a == b; }
};

class TextureKind final : public TypedKind<std::shared_ptr<Texture>> {
 public:
  std::string name() const override { return "texture"; }
  void ReadValue(const Json& in, std::shared_ptr<Texture>& value,
                 ReadContext& context) const override {
    if (in.IsNull() || (in.IsString() && in.AsString().empty())) {
      value.reset();
    } else if (in.IsString()) {
      // Loaded with Texture::Load's default options, unlike the pictures inside a material, which
      // ask for trilinear filtering, repeat and mipmaps.
      value = Texture::Load(in.AsString());
      if (!value) context.Error("no picture \"" + in.AsString() + "\"");
    } else {
      context.Error("expected a picture path");
    }
  }
  // A texture without a path is written as null, the same as no texture.
  Json WriteValue(const std::shared_ptr<Texture>& value, WriteContext&) const override {
    if (!value || value->path().empty()) return Json();
    return Json(value->path());
  }
  bool EqualValue(const std::shared_ptr<Texture>& a,
                  const std::shared_ptr<Texture>& b) const override {
    return a == b;
  }
};

}  // namespace

const FieldKind& FieldKindFor<MaterialRef>::Get() {
  // Built on first use and kept for the rest of the run, so the returned reference stays valid.
  static const MaterialKind kind;
  return kind;
}

const FieldKind& FieldKindFor<std::shared_ptr<Texture>>::Get() {
  static const TextureKind kind;
  return kind;
}

}  // namespace tipper
