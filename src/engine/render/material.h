#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/maths.h"
#include "engine/core/type.h"
#include "engine/render/texture.h"

namespace tipper {

/// How a material is drawn.
enum class Shader {
  kLit,       ///< sun, shadows, ambient, lamps and fog
  kUnlit,     ///< colour and picture only (fog still applies)
  kWater,     ///< "_Color" deep, "_horizonColor" at grazing angles, sun glints
  kSky,       ///< "_TopColor" to "_HorizonColor", times "_Tint" and "_Exposure"
  kParticle,  ///< unlit, soft round sprite when it has no picture
};
constexpr EnumName<Shader> kShaderNames[] = {{"Lit", Shader::kLit},
                                             {"Unlit", Shader::kUnlit},
                                             {"Water", Shader::kWater},
                                             {"Sky", Shader::kSky},
                                             {"Particle", Shader::kParticle}};
constexpr std::span<const EnumName<Shader>> EnumNames(Shader) { return kShaderNames; }

enum class BlendMode { kOpaque, kAlpha, kAdditive };
constexpr EnumName<BlendMode> kBlendNames[] = {{"Opaque", BlendMode::kOpaque},
                                               {"Alpha", BlendMode::kAlpha},
                                               {"Additive", BlendMode::kAdditive}};
constexpr std::span<const EnumName<BlendMode>> EnumNames(BlendMode) { return kBlendNames; }

/// Colours, numbers and pictures by property name ("_Color", "_MainTex", ...)
/// with a shader. A material file (assets/Materials/road.material.json) reads
///   {"shader": "Lit", "_Color": "#ffcc00", "_MainTex": "Textures/road.png",
///    "mainTextureScale": [4, 40], "blend": "Alpha"}
/// Materials loaded by path are shared while anything holds them (scenes and
/// templates do), and changing one changes every user.
class Material {
 public:
  static inline const std::string kColor = "_Color";
  static inline const std::string kMainTex = "_MainTex";

  explicit Material(Shader shader = Shader::kLit) : shader_(shader) {}
  /// The shared material of an asset path ("Materials/road"); null (its path
  /// logged once) when missing or broken.
  static std::shared_ptr<Material> Load(std::string_view assetPath);
  /// Forgets the loaded materials nothing else holds (their textures with
  /// them); the next Load reads the file again. Returns how many.
  static size_t ReleaseUnused();
  /// A material from its JSON description; `where` names it in complaints.
  static std::shared_ptr<Material> FromJson(const Json& description, std::string_view where);
  /// The description FromJson reads back.
  Json ToJson() const;
  /// A copy that can change without touching the original.
  std::shared_ptr<Material> Clone() const;

  Shader shader() const { return shader_; }
  const std::string& name() const { return name_; }
  /// The asset path of a shared material; empty for others.
  const std::string& path() const { return path_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color color);
  Color color() const { return GetColor(kColor); }
  void SetColor(Color color) { SetColor(kColor, color); }
  float GetFloat(std::string_view property, float fallback = 0) const;
  void SetFloat(std::string_view property, float value);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  bool HasProperty(std::string_view property) const;

  std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(kMainTex, std::move(texture));
  }
  /// In texture units (1 = one whole picture).
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};

  BlendMode blend = BlendMode::kOpaque;
  bool transparent() const { return blend != BlendMode::kOpaque; }
  /// Draws both sides of each triangle.
  bool doubleSided = false;
  /// Transparent things draw after opaque ones; lower numbers first among equals.
  int renderQueue = 0;

 private:
  Shader shader_;
  std::string name_;
  std::string path_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

/// Plain white lit: what a mesh without materials is drawn with.
const MaterialRef& DefaultMaterial();

/// A material field is written as an asset path (shared) or as a description
/// of its own.
template <>
struct FieldKindFor<MaterialRef> {
  static const FieldKind& Get();
};

/// A texture field is written as an asset path.
template <>
struct FieldKindFor<std::shared_ptr<Texture>> {
  static const FieldKind& Get();
};

}  // namespace tipper
