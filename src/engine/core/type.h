#pragma once

#include <any>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

// One description of a type serves loading, copying, saving, calls by name,
// wired events and the workbench:
//
//   void Barrier::Describe(Type<Barrier>& type) {
//     type.Field("boom", &Barrier::boom, Required).Operation("Open", &Barrier::Open);
//   }

namespace tipper {

class Component;
class SceneObject;
class TypeRegistry;
struct WiredCall;

/// What a field reader needs: where the data came from, for complaints, and the
/// object that relative paths start from. References are resolved once the
/// whole tree is built, since they may point at objects not read yet.
class ReadContext {
 public:
  ReadContext() = default;
  explicit ReadContext(std::string file) : file_(std::move(file)) {}

  void SetObject(SceneObject* object) { object_ = object; }
  SceneObject* object() const { return object_; }
  /// The field being read, as "Type.field" or "Type.list[2]".
  void SetField(std::string field) { field_ = std::move(field); }
  const std::string& field() const { return field_; }
  const std::string& file() const { return file_; }

  /// Records a problem that names the file, the object and the field.
  void Error(std::string_view message);
  const std::vector<std::string>& errors() const { return errors_; }
  std::vector<std::string> TakeErrors() { return std::move(errors_); }

  /// `assign` gets the object the path leads to and returns false when it is not
  /// of the kind wanted.
  void DeferReference(std::string path, std::function<bool(SceneObject&)> assign);
  /// Resolves every deferred reference; one that leads nowhere is an error.
  void ResolveReferences();

 private:
  struct Pending {
    SceneObject* base;
    std::string path;
    std::function<bool(SceneObject&)> assign;
    std::string where;
  };
  std::string Where() const;

  std::string file_;
  SceneObject* object_ = nullptr;
  std::string field_;
  std::vector<std::string> errors_;
  std::vector<Pending> pending_;
};

/// References are written as paths relative to `base`.
struct WriteContext {
  SceneObject* base = nullptr;
};

/// While a tree is copied, references to objects inside it go to their copies.
struct CopyContext {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Remap(T* target) const {
    if (!target) return nullptr;
    auto it = map.find(static_cast<const Object*>(target));
    return it == map.end() ? target : static_cast<T*>(it->second);
  }
};

/// How values of one C++ type are read from data, written back, copied and compared.
class FieldKind {
 public:
  virtual ~FieldKind() = default;
  virtual std::string name() const = 0;
  virtual void Read(const Json& in, void* value, ReadContext& context) const = 0;
  virtual Json Write(const void* value, WriteContext& context) const = 0;
  virtual void Copy(const void* from, void* to, CopyContext& context) const = 0;
  virtual bool Equal(const void* a, const void* b) const = 0;
  virtual void* Create() const = 0;
  virtual void Destroy(void* value) const = 0;
  /// The calls wired in data when the value is an event, for checking them; else null.
  virtual const std::vector<WiredCall>* WiredCalls(const void* value) const { return nullptr; }
};

/// A FieldKind that handles the bookkeeping for a concrete C++ type.
template <class T>
class TypedKind : public FieldKind {
 public:
  void Read(const Json& in, void* value, ReadContext& context) const final {
    ReadValue(in, *static_cast<T*>(value), context);
  }
  Json Write(const void* value, WriteContext& context) const final {
    return WriteValue(*static_cast<const T*>(value), context);
  }
  void Copy(const void* from, void* to, CopyContext& context) const override {
    CopyValue(*static_cast<const T*>(from), *static_cast<T*>(to), context);
  }
  bool Equal(const void* a, const void* b) const override {
    return EqualValue(*static_cast<const T*>(a), *static_cast<const T*>(b));
  }
  void* Create() const final { return new T(); }
  void Destroy(void* value) const final { delete static_cast<T*>(value); }

  virtual void ReadValue(const Json& in, T& value, ReadContext& context) const = 0;
  virtual Json WriteValue(const T& value, WriteContext& context) const = 0;
  virtual void CopyValue(const T& from, T& to, CopyContext&) const { to = from; }
  virtual bool EqualValue(const T& a, const T& b) const {
    if constexpr (std::equality_comparable<T>) {
      return a == b;
    } else {
      return false;
    }
  }
};

/// Other modules give their own field types a kind by specialising this with a
/// static `const FieldKind& Get()`.
template <class T>
struct FieldKindFor;

/// A list of flags: std::vector<bool> packs its elements, so it has a kind of its own.
template <>
struct FieldKindFor<std::vector<bool>> {
  static const FieldKind& Get();
};

template <class T>
const FieldKind& KindOf();

namespace detail {
template <class T>
constexpr bool KindAvailable();
}

/// Whether values of T can be read, written and copied as fields.
template <class T>
concept HasFieldKind = detail::KindAvailable<T>();

/// An enum is written by name when it has a names table:
///   constexpr EnumName<JumpType> kJumpNames[] = {{"NEXT", JumpType::NEXT}, ...};
///   constexpr std::span<const EnumName<JumpType>> EnumNames(JumpType) { return kJumpNames; }
template <class E>
struct EnumName {
  const char* name;
  E value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumNames(e);
};

struct FieldFlags {
  bool required = false;  ///< a reference that must lead somewhere
  bool hidden = false;    ///< never saved or listed
};
inline constexpr FieldFlags Required{.required = true};
inline constexpr FieldFlags Hidden{.hidden = true};

/// One described field. The owner pointer is the component (as Component*) for
/// component types and the struct itself for plain structs.
struct FieldInfo {
  std::string name;
  const FieldKind* kind = nullptr;
  FieldFlags flags;
  std::function<void*(void* owner)> address;  ///< null for a property
  std::function<void(const void* owner, void* out)> get;
  std::function<void(void* owner, const void* in)> set;

  void Read(void* owner, const Json& in, ReadContext& context) const;
  Json Write(const void* owner, WriteContext& context) const;
  void Copy(const void* from, void* to, CopyContext& context) const;
  bool Equal(const void* a, const void* b) const;
};

/// One argument of a call by name: a C++ value, or JSON from data or the workbench.
class Arg {
 public:
  Arg() = default;
  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, Arg> &&
           !std::is_same_v<std::decay_t<T>, Json>) explicit Arg(T&& value)
      : value_(std::forward<T>(value)) {}
  explicit Arg(Json json) : json_(std::move(json)), hasJson_(true) {}

  const std::any& value() const { return value_; }
  bool empty() const { return !value_.has_value() && !hasJson_; }

  template <class P>
  std::remove_cvref_t<P> To() const;

 private:
  std::any value_;
  Json json_;
  bool hasJson_ = false;
};

struct OperationInfo {
  std::string name;
  size_t arity = 0;
  std::vector<std::string> parameterKinds;
  std::function<Json(Component& self, std::span<const Arg> args)> invoke;
};

/// Everything the engine knows about a component type.
class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index cppType);
  ~TypeInfo();
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  const std::string& name() const { return name_; }
  std::type_index cppType() const { return cppType_; }
  const TypeInfo* base() const { return base_; }
  bool IsA(const TypeInfo& other) const;

  /// This type's own fields, then (through base()) those it inherits.
  std::span<const FieldInfo> ownFields() const { return fields_; }
  /// Every field, the base's first.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
  std::vector<const OperationInfo*> AllOperations() const;

  Component* Create() const { return create_(); }
  /// A default-made instance, for leaving defaults out when saving.
  const Component& Defaults() const;

  /// Hooks run in this order, then creation order; negative goes first.
  int order() const { return order_; }

  // Learned as the game runs: a type whose hook turns out to be the empty base
  // one is never called for it again.
  mutable bool wantsFrame = true;
  mutable bool wantsLateFrame = true;
  mutable bool wantsPhysicsStep = true;

 private:
  template <class T>
  friend class Type;
  friend class TypeRegistry;

  std::string name_;
  std::type_index cppType_;
  const TypeInfo* base_ = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
  std::function<Component*()> create_;
  mutable std::unique_ptr<Component> defaults_;
  int order_ = 0;
};

namespace detail {

template <class T>
Json ToJson(const T& value) {
  if constexpr (HasFieldKind<T>) {
    WriteContext context;
    return KindOf<T>().Write(&value, context);
  } else {
    return Json();
  }
}

template <class P>
std::string KindName() {
  using D = std::remove_cvref_t<P>;
  if constexpr (HasFieldKind<D>) {
    return KindOf<D>().name();
  } else {
    return "value";
  }
}

/// `Obj` is the component type, const for a const member function.
template <class Obj, class R, class... P, class Member>
OperationInfo BuildOperation(std::string name, Member fn) {
  OperationInfo info;
  info.name = std::move(name);
  info.arity = sizeof...(P);
  (info.parameterKinds.push_back(KindName<P>()), ...);
  info.invoke = [fn](Component& self, std::span<const Arg> args) -> Json {
    Obj& object = static_cast<Obj&>(self);
    return [&]<size_t... I>(std::index_sequence<I...>)->Json {
      std::tuple<std::remove_cvref_t<P>...> values{
          (I < args.size() ? args[I].template To<P>() : std::remove_cvref_t<P>{})...};
      if constexpr (std::is_void_v<R>) {
        (object.*fn)(std::get<I>(values)...);
        return Json();
      } else {
        return ToJson<std::remove_cvref_t<R>>((object.*fn)(std::get<I>(values)...));
      }
    }
    (std::index_sequence_for<P...>{});
  };
  return info;
}

template <class T, class Self, class R, class... P>
OperationInfo MakeOperation(std::string name, R (T::*fn)(P...)) {
  return BuildOperation<Self, R, P...>(std::move(name), fn);
}

template <class T, class Self, class R, class... P>
OperationInfo MakeOperation(std::string name, R (T::*fn)(P...) const) {
  return BuildOperation<const Self, R, P...>(std::move(name), fn);
}

/// Owner pointers of component fields are Component*; this turns one into T*.
template <class T>
T* ComponentOwner(void* owner) {
  return static_cast<T*>(static_cast<Component*>(owner));
}
template <class T>
const T* ComponentOwner(const void* owner) {
  return static_cast<const T*>(static_cast<const Component*>(owner));
}

}  // namespace detail

/// Describes the fields of a plain struct held in a component field:
///   static void Describe(Struct<AiPointCondition>& s);
template <class S>
class Struct {
 public:
  template <class F, class C>
  Struct& Field(std::string_view name, F C::*member, FieldFlags flags = {}) {
    static_assert(std::is_base_of_v<C, S>);
    FieldInfo info;
    info.name = std::string(name);
    info.kind = &KindOf<F>();
    info.flags = flags;
    info.address = [member](void* owner) -> void* {
      return &(static_cast<C*>(static_cast<S*>(owner))->*member);
    };
    fields_.push_back(std::move(info));
    return *this;
  }
  const std::vector<FieldInfo>& fields() const { return fields_; }

 private:
  std::vector<FieldInfo> fields_;
};

template <class S>
concept DescribedStruct = requires(Struct<S>& s) {
  S::Describe(s);
};

/// Builds a component type's TypeInfo from its Describe.
template <class T>
class Type {
 public:
  Type(TypeInfo& info, const TypeRegistry& registry) : info_(info), registry_(registry) {}

  /// Inherit the fields and operations of a registered base type.
  template <class B>
  Type& Base();

  template <class F, class C>
  Type& Field(std::string_view name, F C::*member, FieldFlags flags = {}) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
    FieldInfo info;
    info.name = std::string(name);
    info.kind = &KindOf<F>();
    info.flags = flags;
    info.address = [member](void* owner) -> void* {
      C* self = detail::ComponentOwner<T>(owner);
      return &(self->*member);
    };
    info_.fields_.push_back(std::move(info));
    return *this;
  }

  /// A field reached through a getter and a setter, as Transform's world position.
  template <class F, class C, class D>
  Type& Property(std::string_view name, F (C::*getter)() const, void (D::*setter)(F),
                 FieldFlags flags = {}) {
    using V = std::remove_cvref_t<F>;
    FieldInfo info;
    info.name = std::string(name);
    info.kind = &KindOf<V>();
    info.flags = flags;
    info.get = [getter](const void* owner, void* out) {
      *static_cast<V*>(out) = (detail::ComponentOwner<T>(owner)->*getter)();
    };
    info.set = [setter](void* owner, const void* in) {
      (detail::ComponentOwner<T>(owner)->*setter)(*static_cast<const V*>(in));
    };
    info_.fields_.push_back(std::move(info));
    return *this;
  }

  template <class Fn>
  Type& Operation(std::string_view name, Fn fn) {
    info_.operations_.push_back(detail::MakeOperation<T, T>(std::string(name), fn));
    return *this;
  }

  Type& Order(int order) {
    info_.order_ = order;
    return *this;
  }

 private:
  TypeInfo& info_;
  const TypeRegistry& registry_;
};

/// Every component type of the game, by name. Each folder has one function that
/// registers its types; nothing registers itself.
class TypeRegistry {
 public:
  TypeRegistry();
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  template <class T>
  TypeInfo& Register(std::string name) {
    auto info = std::make_unique<TypeInfo>(std::move(name), std::type_index(typeid(T)));
    info->create_ = [] { return static_cast<Component*>(new T()); };
    TypeInfo& ref = Add(std::move(info));
    Type<T> type(ref, *this);
    T::Describe(type);
    return ref;
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  std::vector<const TypeInfo*> All() const;

 private:
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
template <class B>
Type<T>& Type<T>::Base() {
  static_assert(std::is_base_of_v<B, T>);
  info_.base_ = registry_.template Find<B>();
  return *this;
}

// ---- kinds of the basic types, defined in type.cpp ----
template <>
const FieldKind& KindOf<bool>();
template <>
const FieldKind& KindOf<int>();
template <>
const FieldKind& KindOf<int64_t>();
template <>
const FieldKind& KindOf<float>();
template <>
const FieldKind& KindOf<double>();
template <>
const FieldKind& KindOf<std::string>();
template <>
const FieldKind& KindOf<Vec2>();
template <>
const FieldKind& KindOf<Vec3>();
template <>
const FieldKind& KindOf<Vec4>();
template <>
const FieldKind& KindOf<IVec2>();
template <>
const FieldKind& KindOf<Quat>();
template <>
const FieldKind& KindOf<Color>();
template <>
const FieldKind& KindOf<Json>();

namespace detail {

/// The object a path leads to, or null. Paths are object names joined by "/",
/// relative to `base`; ".." climbs, "." stays, a leading "/" starts at the
/// scene's roots.
SceneObject* ResolvePath(SceneObject* base, std::string_view path);
/// The path from `base` to `target`, as ResolvePath reads it.
std::string RelativePath(const SceneObject* base, const SceneObject* target);
/// The first component on `object` that `match` accepts.
Component* FindComponent(SceneObject& object, const std::function<bool(Component&)>& match);
SceneObject& OwnerOf(Component& component);

template <class E>
class EnumKind final : public TypedKind<E> {
 public:
  std::string name() const override { return "enum"; }
  void ReadValue(const Json& in, E& value, ReadContext& context) const override {
    if (in.IsNumber()) {
      value = static_cast<E>(in.AsInt());
      return;
    }
    if constexpr (NamedEnum<E>) {
      if (in.IsString()) {
        std::string text = in.AsString();
        for (const auto& entry : EnumNames(E{})) {
          if (text == entry.name) {
            value = entry.value;
            return;
          }
        }
        context.Error("unknown value \"" + text + "\"");
        return;
      }
    }
    if (!in.IsNull()) context.Error("expected an enum value");
  }
  Json WriteValue(const E& value, WriteContext&) const override {
    if constexpr (NamedEnum<E>) {
      for (const auto& entry : EnumNames(E{})) {
        if (entry.value == value) return Json(entry.name);
      }
    }
    return Json(static_cast<int64_t>(value));
  }
};

template <class X>
class VectorKind final : public TypedKind<std::vector<X>> {
 public:
  std::string name() const override { return "list<" + KindOf<X>().name() + ">"; }
  void ReadValue(const Json& in, std::vector<X>& value, ReadContext& context) const override {
    if (in.IsNull()) return;
    if (!in.IsArray()) {
      context.Error("expected a list");
      return;
    }
    value.clear();
    value.resize(in.size());
    std::string field = context.field();
    for (size_t i = 0; i < in.size(); ++i) {
      context.SetField(field + "[" + std::to_string(i) + "]");
      KindOf<X>().Read(in[i], &value[i], context);
    }
    context.SetField(field);
  }
  Json WriteValue(const std::vector<X>& value, WriteContext& context) const override {
    Json out = Json::Array();
    for (const X& element : value) out.Append(KindOf<X>().Write(&element, context));
    return out;
  }
  void CopyValue(const std::vector<X>& from, std::vector<X>& to,
                 CopyContext& context) const override {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) KindOf<X>().Copy(&from[i], &to[i], context);
  }
  bool EqualValue(const std::vector<X>& a, const std::vector<X>& b) const override {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!KindOf<X>().Equal(&a[i], &b[i])) return false;
    }
    return true;
  }
};

template <class X>
X* RefTargetOn(SceneObject& object) {
  if constexpr (std::is_same_v<X, SceneObject>) {
    return &object;
  } else if constexpr (std::is_same_v<X, Component>) {
    // Any component: the object's first.
    return FindComponent(object, [](Component&) { return true; });
  } else {
    return static_cast<X*>(
        FindComponent(object, [](Component& c) { return dynamic_cast<X*>(&c) != nullptr; }));
  }
}

template <class X>
SceneObject* ObjectOf(X* target) {
  if (!target) return nullptr;
  if constexpr (std::is_same_v<X, SceneObject>) {
    return target;
  } else {
    return &OwnerOf(*target);
  }
}

template <class X>
class RefKind final : public TypedKind<Ref<X>> {
 public:
  std::string name() const override { return "ref"; }
  void ReadValue(const Json& in, Ref<X>& value, ReadContext& context) const override {
    value.Reset();
    if (in.IsNull() || (in.IsString() && in.AsString().empty())) return;
    if (!in.IsString()) {
      context.Error("expected a path");
      return;
    }
    Ref<X>* slot = &value;
    context.DeferReference(in.AsString(), [slot](SceneObject& target) {
      X* found = RefTargetOn<X>(target);
      *slot = Ref<X>(found);
      return found != nullptr;
    });
  }
  Json WriteValue(const Ref<X>& value, WriteContext& context) const override {
    SceneObject* target = ObjectOf<X>(value.get());
    if (!target) return Json();
    return Json(RelativePath(context.base, target));
  }
  void CopyValue(const Ref<X>& from, Ref<X>& to, CopyContext& context) const override {
    to = Ref<X>(context.Remap(from.get()));
  }
  bool EqualValue(const Ref<X>& a, const Ref<X>& b) const override { return a.get() == b.get(); }
};

template <class S>
class StructKind final : public TypedKind<S> {
 public:
  StructKind() { S::Describe(description_); }
  std::string name() const override { return "struct"; }
  void ReadValue(const Json& in, S& value, ReadContext& context) const override {
    if (in.IsNull()) return;
    if (!in.IsObject()) {
      context.Error("expected an object");
      return;
    }
    std::string field = context.field();
    in.ForEachMember([&](std::string_view key, const Json& member) {
      for (const FieldInfo& info : description_.fields()) {
        if (info.name == key) {
          context.SetField(field + "." + info.name);
          info.Read(&value, member, context);
          return;
        }
      }
      context.SetField(field);
      context.Error("unknown field \"" + std::string(key) + "\"");
    });
    context.SetField(field);
  }
  Json WriteValue(const S& value, WriteContext& context) const override {
    Json out = Json::Object();
    S defaults{};
    for (const FieldInfo& info : description_.fields()) {
      if (info.flags.hidden || info.Equal(&value, &defaults)) continue;
      out.Set(info.name, info.Write(&value, context));
    }
    return out;
  }
  void CopyValue(const S& from, S& to, CopyContext& context) const override {
    for (const FieldInfo& info : description_.fields()) info.Copy(&from, &to, context);
  }
  bool EqualValue(const S& a, const S& b) const override {
    for (const FieldInfo& info : description_.fields()) {
      if (!info.Equal(&a, &b)) return false;
    }
    return true;
  }

 private:
  Struct<S> description_;
};

template <class T>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {};

template <class T>
constexpr bool IsBasicKind() {
  return std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, int64_t> ||
         std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
         std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
         std::is_same_v<T, IVec2> || std::is_same_v<T, Quat> || std::is_same_v<T, Color> ||
         std::is_same_v<T, Json>;
}

template <class T>
constexpr bool KindAvailable() {
  if constexpr (requires { FieldKindFor<T>::Get(); }) {
    return true;
  } else if constexpr (std::is_enum_v<T> || IsRef<T>::value || DescribedStruct<T>) {
    return true;
  } else if constexpr (IsVector<T>::value) {
    return KindAvailable<typename T::value_type>();
  } else {
    return IsBasicKind<T>();
  }
}

}  // namespace detail

template <class T>
const FieldKind& KindOf() {
  if constexpr (requires { FieldKindFor<T>::Get(); }) {
    return FieldKindFor<T>::Get();
  } else if constexpr (std::is_enum_v<T>) {
    static const detail::EnumKind<T> kind;
    return kind;
  } else if constexpr (detail::IsVector<T>::value) {
    static const detail::VectorKind<typename T::value_type> kind;
    return kind;
  } else if constexpr (detail::IsRef<T>::value) {
    static const detail::RefKind<typename T::element_type> kind;
    return kind;
  } else if constexpr (DescribedStruct<T>) {
    static const detail::StructKind<T> kind;
    return kind;
  } else {
    static_assert(sizeof(T) == 0, "this type has no field kind");
  }
}

template <class P>
std::remove_cvref_t<P> Arg::To() const {
  using D = std::remove_cvref_t<P>;
  if (const D* v = std::any_cast<D>(&value_)) return *v;
  // Values too big or too special to copy travel by pointer.
  if (D* const* v = std::any_cast<D*>(&value_)) return **v;
  if (const D* const* v = std::any_cast<const D*>(&value_)) return **v;
  if constexpr (std::is_arithmetic_v<D> || std::is_enum_v<D>) {
    if (auto* v = std::any_cast<int>(&value_)) return static_cast<D>(*v);
    if (auto* v = std::any_cast<float>(&value_)) return static_cast<D>(*v);
    if (auto* v = std::any_cast<double>(&value_)) return static_cast<D>(*v);
    if (auto* v = std::any_cast<bool>(&value_)) return static_cast<D>(*v);
    if (auto* v = std::any_cast<int64_t>(&value_)) return static_cast<D>(*v);
  }
  if constexpr (std::is_same_v<D, std::string>) {
    if (auto* v = std::any_cast<const char*>(&value_)) return std::string(*v);
    if (auto* v = std::any_cast<std::string_view>(&value_)) return std::string(*v);
  }
  if constexpr (HasFieldKind<D>) {
    if (hasJson_) {
      D out{};
      ReadContext context;
      KindOf<D>().Read(json_, &out, context);
      context.ResolveReferences();
      return out;
    }
  }
  return D{};
}

}  // namespace tipper
