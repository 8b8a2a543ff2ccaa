/*
 * Moves described fields between components and JSON, and keeps the table of registered component
 * types. A FieldInfo finds a value inside its owner, by address or through a getter and setter,
 * and hands it to the FieldKind for its C++ type, which does the reading, writing, copying or
 * comparing. ReadContext travels along to collect complaints and to hold references back;
 * ResolveReferences must run once the whole tree exists. TypeInfo searches its own members and
 * then its bases, so a derived description wins. The KindOf specialisations at the end supply one
 * shared kind object per basic type.
 */
#include "engine/core/type.h"

#include <charconv>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tipper {

// ---- ReadContext ----

std::string ReadContext::Where() const {
  // Joins the parts that are known, for example "level.json: Root/Gate: Barrier.boom"; without a
  // file name it starts with "(data)".
  std::string where = file_.empty() ? std::string("(data)") : file_;
  if (object_) where += ": " + object_->Path();
  if (!field_.empty()) where += ": " + field_;
  return where;
}

void ReadContext::Error(std::string_view message) {
  errors_.push_back(Where() + ": " + std::string(message));
}

void ReadContext::DeferReference(std::string path, std::function<bool(SceneObject&)> assign) {
  // The location text is built now, since the context will have moved on to other objects and
  // fields by the time the path is resolved.
  pending_.push_back({object_, std::move(path), std::move(assign), Where()});
}

void ReadContext::ResolveReferences() {
  // Taking the list out first means an assign that defers another reference cannot disturb this
  // loop; the new entry waits for the next call.
  auto pending = std::move(pending_);
  pending_.clear();
  for (Pending& p : pending) {
    // A reference deferred while no object was set has no starting point, so it is reported as
    // leading nowhere, even if its path begins with "/".
    SceneObject* target = p.base ? detail::ResolvePath(p.base, p.path) : nullptr;
    if (!target) {
      errors_.push_back(p.where + ": reference \"" + p.path + "\" leads nowhere");
    } else if (!p.assign(*target)) {
      errors_.push_back(p.where + ": \"" + p.path + "\" has no component of the kind wanted");
    }
  }
}

// ---- FieldInfo ----

void FieldInfo::Read(void* owner, const Json& in, ReadContext& context) const {
  // A plain field has an address and is read in place. A property has none, so it passes through a
  // temporary value and its setter.
  if (address) {
    kind->Read(in, address(owner), context);
    return;
  }
  // The temporary starts with the current value, because many kinds leave the value alone on null
  // or bad input; the setter then puts back what was there instead of a default.
  void* value = kind->Create();
  get(owner, value);
  kind->Read(in, value, context);
  set(owner, value);
  kind->Destroy(value);
}

Json FieldInfo::Write(const void* owner, WriteContext& context) const {
  // The address function takes only a mutable owner, hence the cast; Write receives the value as
  // const.
  if (address) return kind->Write(address(const_cast<void*>(owner)), context);
  void* value = kind->Create();
  get(owner, value);
  Json out = kind->Write(value, context);
  kind->Destroy(value);
  return out;
}

// Copying goes through the kind, not a plain assignment, so that references into the copied tree
// can be remapped by the context. For a property the target's setter runs, with all its side
// effects.
void FieldInfo::Copy(const void* from, void* to, CopyContext& context) const {
  if (address) {
    kind->Copy(address(const_cast<void*>(from)), address(to), context);
    return;
  }
  void* value = kind->Create();
  void* copy = kind->Create();
  get(from, value);
  kind->Copy(value, copy, context);
  set(to, copy);
  kind->Destroy(value);
  kind->Destroy(copy);
}

bool FieldInfo::Equal(const void* a, const void* b) const {
  if (address) return kind->Equal(address(const_cast<void*>(a)), address(const_cast<void*>(b)));
  void* va = kind->Create();
  void* vb = kind->Create();
  get(a, va);
  get(b, vb);
  bool equal = kind->Equal(va, vb);
  kind->Destroy(va);
  kind->Destroy(vb);
  return equal;
}

// ---- TypeInfo ----

TypeInfo::TypeInfo(std::string name, std::type_index cppType)
    : name_(std::move(name)), cppType_(cppType) {}
// Defined here because defaults_ deletes a Component, which the header only forward-declares.
TypeInfo::~TypeInfo() = default;

// Compares addresses, which works because a TypeInfo cannot be copied. A type counts as being
// itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    if (t == &other) return true;
  }
  return false;
}

// A redescribed field moves to the end, not into the old slot: base fields a, b with an own a give
// b, a. The pointers refer into the fields_ vectors, so describing more fields afterwards can
// invalidate them.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> all = base_ ? base_->AllFields() : std::vector<const FieldInfo*>{};
  for (const FieldInfo& f : fields_) {
    // A redescribed field replaces the inherited one.
    std::erase_if(all, [&](const FieldInfo* g) { return g->name == f.name; });
    all.push_back(&f);
  }
  return all;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    for (const FieldInfo& f : t->fields_) {
      if (f.name == name) return &f;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    for (const OperationInfo& op : t->operations_) {
      if (op.name == name) return &op;
    }
  }
  return nullptr;
}

std::vector<const OperationInfo*> TypeInfo::AllOperations() const {
  std::vector<const OperationInfo*> all =
      base_ ? base_->AllOperations() : std::vector<const OperationInfo*>{};
  for (const OperationInfo& op : operations_) {
    std::erase_if(all, [&](const OperationInfo* o) { return o->name == op.name; });
    all.push_back(&op);
  }
  return all;
}

const Component& TypeInfo::Defaults() const {
  // Made on first request and then kept, so types whose defaults are never asked for never
  // construct this extra instance.
  if (!defaults_) defaults_.reset(create_());
  return *defaults_;
}

// ---- TypeRegistry ----

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

// Takes ownership of the info. If the name is taken, the new info is destroyed on return and the
// caller gets the earlier one, so callers must use the returned reference.
TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  TypeInfo* raw = info.get();
  auto existing = byName_.find(raw->name());
  if (existing != byName_.end()) {
    // Registering twice (a test that sets up the game again) keeps the first.
    return *existing->second;
  }
  byName_[raw->name()] = raw;
  // Unlike the name table, emplace keeps the first entry: a C++ type registered under two names is
  // found by type as the first.
  byType_.emplace(raw->cppType(), raw);
  // The raw pointers in both maps stay valid as this vector grows, because only the unique_ptrs
  // move.
  types_.push_back(std::move(info));
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& t : types_) all.push_back(t.get());
  return all;
}

// ---- kinds of the basic types ----

namespace {

class BoolKind final : public TypedKind<bool> {
 public:
  std::string name() const override { return "bool"; }
  void ReadValue(const Json& in, bool& value, ReadContext& context) const override {
    if (in.IsBool()) {
      value = in.AsBool();
    } else if (in.IsNumber()) {
      // Any number but 0 counts as true; null falls through and keeps the current value.
      value = in.AsNumber() != 0;
    } else if (!in.IsNull()) {
      context.Error("expected true or false");
    }
  }
  Json WriteValue(const bool& value, WriteContext&) const override { return Json(value); }
};

template <class N>
class NumberKind final : public TypedKind<N> {
 public:
  explicit NumberKind(const char* name) : name_(name) {}
  std::string name() const override { return name_; }
  void ReadValue(const Json& in, N& value, ReadContext& context) const override {
    if (in.IsNumber()) {
      if constexpr (std::is_integral_v<N>) {
        // A fraction rounds to the nearest whole number, halves to the even one.
        value = static_cast<N>(in.IsInteger() ? in.AsInt() : std::nearbyint(in.AsNumber()));
      } else {
        value = static_cast<N>(in.AsNumber());
      }
    } else if (in.IsBool()) {
      value = in.AsBool() ? 1 : 0;
    } else if (!in.IsNull()) {
      context.Error("expected a number");
    }
  }
  Json WriteValue(const N& value, WriteContext&) const override {
    if constexpr (std::is_integral_v<N>) {
      return Json(static_cast<int64_t>(value));
    } else {
      return Json(value);
    }
  }
  bool EqualValue(const N& a, const N& b) const override {
    if constexpr (std::is_floating_point_v<N>) {
      // NaN equals NaN here, so a field whose default is NaN can still be recognised as unchanged
      // when defaults are left out.
      return a == b || (std::isnan(a) && std::isnan(b));
    } else {
      return a == b;
    }
  }

 private:
  // Only the pointer is kept, so the text must outlive the kind; KindOf passes string literals.
  const char* name_;
};

class StringKind final : public TypedKind<std::string> {
 public:
  std::string name() const override { return "text"; }
  void ReadValue(const Json& in, std::string& value, ReadContext&) const override {
    if (in.IsString()) {
      value = in.AsString();
    } else if (!in.IsNull()) {
      // Other JSON is kept as its own text instead of being refused, so this kind never reports an
      // error.
      value = in.Dump();
    }
  }
  Json WriteValue(const std::string& value, WriteContext&) const override { return Json(value); }
};

template <class V, int N>
class VectorNKind final : public TypedKind<V> {
 public:
  explicit VectorNKind(const char* name) : name_(name) {}
  std::string name() const override { return name_; }
  void ReadValue(const Json& in, V& value, ReadContext& context) const override {
    if (in.IsNull()) return;
    // The length must match exactly; a list that is too short or too long leaves the whole value
    // as it was.
    if (!in.IsArray() || in.size() != N) {
      context.Error("expected a list of " + std::to_string(N) + " numbers");
      return;
    }
    for (int i = 0; i < N; ++i) {
      value[i] = static_cast<typename V::value_type>(in[static_cast<size_t>(i)].AsNumber());
    }
  }
  Json WriteValue(const V& value, WriteContext&) const override {
    Json out = Json::Array();
    for (int i = 0; i < N; ++i) out.Append(Json(value[i]));
    return out;
  }

 private:
  const char* name_;
};

/// Rotations are written as Euler angles in degrees.
class QuatKind final : public TypedKind<Quat> {
 public:
  std::string name() const override { return "rotation"; }
  void ReadValue(const Json& in, Quat& value, ReadContext& context) const override {
    if (in.IsNull()) return;
    if (!in.IsArray() || in.size() != 3) {
      context.Error("expected Euler angles [x, y, z]");
      return;
    }
    value = glm::normalize(Maths::Euler(static_cast<float>(in[0].AsNumber()),
                                        static_cast<float>(in[1].AsNumber()),
                                        static_cast<float>(in[2].AsNumber())));
  }
  Json WriteValue(const Quat& value, WriteContext&) const override {
    Vec3 e = Maths::ToStoredEuler(value);
    Json out = Json::Array();
    for (int i = 0; i < 3; ++i) out.Append(Json(e[i]));
    return out;
  }
};

/// Colours read as [r, g, b, a], [r, g, b] or {"r":..,"g":..,"b":..,"a":..}.
class ColorKind final : public TypedKind<Color> {
 public:
  std::string name() const override { return "colour"; }
  void ReadValue(const Json& in, Color& value, ReadContext& context) const override {
    if (in.IsNull()) return;
    if (in.IsArray() && (in.size() == 3 || in.size() == 4)) {
      // Three elements mean an opaque colour, with alpha 1.
      value = {static_cast<float>(in[0].AsNumber()), static_cast<float>(in[1].AsNumber()),
               static_cast<float>(in[2].AsNumber()),
               in.size() == 4 ? static_cast<float>(in[3].AsNumber()) : 1.0f};
    } else if (in.IsObject()) {
      value = {static_cast<float>(in["r"].AsNumber()), static_cast<float>(in["g"].AsNumber()),
               static_cast<float>(in["b"].AsNumber()), static_cast<float>(in["a"].AsNumber(1))};
    } else if (in.IsString()) {
      // "#rrggbb" or "#rrggbbaa"
      std::string text = in.AsString();
      unsigned int rgba = 0;
      const char* first = text.data() + 1;
      const char* last = text.data() + text.size();
      // Seven characters are "#" and six digits, nine add alpha. The size is tested before text[0]
      // or the digits are looked at.
      bool sized = text.size() == 7 || text.size() == 9;
      auto [end, failure] = sized && text[0] == '#'
                                ? std::from_chars(first, last, rgba, 16)
                                : std::from_chars_result{first, std::errc::invalid_argument};
      // Parsing must reach the end of the text, since from_chars stops quietly at the first
      // character that is not a hex digit, as in "#12345g".
      if (failure == std::errc() && end == last) {
        // Appends full alpha so both lengths unpack alike: "#ff8000" becomes 0xff8000ff, giving 1,
        // about 0.502, 0 and 1.
        if (text.size() == 7) rgba = (rgba << 8) | 0xff;
        value = {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f,
                 ((rgba >> 8) & 0xff) / 255.0f, (rgba & 0xff) / 255.0f};
      } else {
        context.Error("expected a colour as #rrggbb");
      }
    } else {
      context.Error("expected a colour");
    }
  }
  Json WriteValue(const Color& value, WriteContext&) const override {
    Json out = Json::Array();
    out.Append(Json(value.r));
    out.Append(Json(value.g));
    out.Append(Json(value.b));
    out.Append(Json(value.a));
    return out;
  }
};

class JsonKind final : public TypedKind<Json> {
 public:
  std::string name() const override { return "json"; }
  // Null is not skipped here as in the number and text kinds: it is a JSON value like any other
  // and replaces the old one.
  void ReadValue(const Json& in, Json& value, ReadContext&) const override { value = in.Clone(); }
  Json WriteValue(const Json& value, WriteContext&) const override { return value.Clone(); }
  // Overridden because the inherited version would use plain assignment instead of Clone.
  void CopyValue(const Json& from, Json& to, CopyContext&) const override { to = from.Clone(); }
};

// The general list kind passes the address of each element to the element's kind, which packed
// flags do not have, so this one handles elements by value.
class BoolListKind final : public TypedKind<std::vector<bool>> {
 public:
  std::string name() const override { return "list<bool>"; }
  void ReadValue(const Json& in, std::vector<bool>& value, ReadContext& context) const override {
    if (in.IsNull()) return;
    if (!in.IsArray()) {
      context.Error("expected a list");
      return;
    }
    value.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      // A wrong element is reported but still takes its place, so later flags keep their
      // positions.
      if (!in[i].IsBool()) context.Error("expected true or false at [" + std::to_string(i) + "]");
      value.push_back(in[i].AsBool());
    }
  }
  Json WriteValue(const std::vector<bool>& value, WriteContext&) const override {
    Json out = Json::Array();
    for (bool element : value) out.Append(Json(element));
    return out;
  }
};

}  // namespace

const FieldKind& FieldKindFor<std::vector<bool>>::Get() {
  // Built on first use and kept until the program ends, as FieldInfo stores a bare pointer to it.
  static const BoolListKind kind;
  return kind;
}

template <>
const FieldKind& KindOf<bool>() {
  static const BoolKind kind;
  return kind;
}
template <>
const FieldKind& KindOf<int>() {
  static const NumberKind<int> kind("int");
  return kind;
}
template <>
const FieldKind& KindOf<int64_t>() {
  // Shares the name "int" with the 32-bit kind, as double shares "float", so a kind's name does
  // not identify the C++ type.
  static const NumberKind<int64_t> kind("int");
  return kind;
}
template <>
const FieldKind& KindOf<float>() {
  static const NumberKind<float> kind("float");
  return kind;
}
template <>
const FieldKind& KindOf<double>() {
  static const NumberKind<double> kind("float");
  return kind;
}
template <>
const FieldKind& KindOf<std::string>() {
  static const StringKind kind;
  return kind;
}
template <>
const FieldKind& KindOf<Vec2>() {
  static const VectorNKind<Vec2, 2> kind("vec2");
  return kind;
}
template <>
const FieldKind& KindOf<Vec3>() {
  static const VectorNKind<Vec3, 3> kind("vec3");
  return kind;
}
template <>
const FieldKind& KindOf<Vec4>() {
  static const VectorNKind<Vec4, 4> kind("vec4");
  return kind;
}
template <>
const FieldKind& KindOf<IVec2>() {
  // The second argument must equal the vector's component count, since it bounds the indexing.
  // Fractions are cut here, not rounded as for a single int: 2.7 reads as 2.
  static const VectorNKind<IVec2, 2> kind("ivec2");
  return kind;
}
template <>
const FieldKind& KindOf<Quat>() {
  static const QuatKind kind;
  return kind;
}
template <>
const FieldKind& KindOf<Color>() {
  static const ColorKind kind;
  return kind;
}
template <>
const FieldKind& KindOf<Json>() {
  static const JsonKind kind;
  return kind;
}

}  // namespace tipper
