#pragma once
// Fields: each component and data record lists its fields once, in a
// VisitFields(FieldVisitor&) member. The same list loads templates, lets a
// scenario or a test set and read any field by name, and prints an object.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/Enum.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace pulp {

class Object;
class Resources;
class FieldVisitor;

// The references of a file that wait until its whole tree exists. Each one
// knows the field it will write: reading that field again, or the list that
// holds it, cancels it, so a "fields" override never leaves a resolve behind
// that writes into memory the override freed, nor one that undoes the override.
class PendingReferences {
public:
    void Add(const void* slot, std::function<void()> resolve);
    // Cancels those whose field lies in [begin, end).
    void Cancel(const void* begin, const void* end);
    void Cancel(const void* slot) { Cancel(slot, static_cast<const char*>(slot) + 1); }
    // Runs them in the order they were read.
    void RunAll();
    bool empty() const { return bySlot_.empty(); }

private:
    struct Entry {
        std::function<void()> resolve;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    std::map<const void*, std::size_t> bySlot_;  // slot -> its entry
};

// Where a value is being read from, for references and for error messages.
struct LoadContext {
    Resources* resources = nullptr;
    std::string file;           // resource path of the file being read
    std::string path;           // JSON pointer of the value being read
    Object* root = nullptr;     // object paths resolve from here (nullptr: the scene)
    class Scene* scene = nullptr;
    // Object references are resolved once the whole tree exists.
    PendingReferences* deferred = nullptr;

    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(file, path, message); }

    // Appends one step to the JSON path for the lifetime of the guard.
    class Step {
    public:
        Step(LoadContext& ctx, std::string_view key) : ctx_(ctx), size_(ctx.path.size()) {
            ctx.path += '/';
            ctx.path += key;
        }
        Step(LoadContext& ctx, std::size_t index) : Step(ctx, std::to_string(index)) {}
        ~Step() { ctx_.path.resize(size_); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        LoadContext& ctx_;
        std::size_t size_;
    };
};

template <class T>
struct Codec;  // static void Read(const Json&, T&, LoadContext&); static Json Write(const T&);

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };

// A type-erased handle to one field of one live object.
struct FieldRef {
    std::string_view name;
    void* ptr = nullptr;
    void (*read)(const Json&, void*, LoadContext&) = nullptr;
    Json (*write)(const void*) = nullptr;
    // For records: the field of that name inside this one.
    std::optional<FieldRef> (*child)(void*, std::string_view) = nullptr;
    // Cancels the pending references inside the value's own storage elsewhere
    // (the buffers of its lists), before that storage is freed.
    void (*forget)(void*, LoadContext&) = nullptr;

    void Read(const Json& json, LoadContext& ctx) const { read(json, ptr, ctx); }
    Json Write() const { return write(ptr); }
    template <class T>
    T* As() const {
        return static_cast<T*>(ptr);
    }
};

template <class T>
std::optional<FieldRef> FindField(T& record, std::string_view name);

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(std::string_view name, T& value) {
        FieldRef ref{name, &value, &ReadThunk<T>, &WriteThunk<T>, nullptr, &ForgetThunk<T>};
        if constexpr (HasFields<T>) ref.child = &ChildThunk<T>;
        Visit(ref);
    }

    virtual void Visit(const FieldRef& field) = 0;

private:
    template <class T>
    static void ReadThunk(const Json& json, void* p, LoadContext& ctx) {
        Codec<T>::Read(json, *static_cast<T*>(p), ctx);
    }
    template <class T>
    static Json WriteThunk(const void* p) {
        return Codec<T>::Write(*static_cast<const T*>(p));
    }
    template <class T>
    static std::optional<FieldRef> ChildThunk(void* p, std::string_view name) {
        return FindField(*static_cast<T*>(p), name);
    }
    template <class T>
    static void ForgetThunk(void* p, LoadContext& ctx);
};

// Visits with a plain callable.
template <class F>
class LambdaFieldVisitor final : public FieldVisitor {
public:
    explicit LambdaFieldVisitor(F f) : f_(std::move(f)) {}
    void Visit(const FieldRef& field) override { f_(field); }

private:
    F f_;
};

template <class T, class F>
void ForEachField(T& record, F&& f) {
    LambdaFieldVisitor visitor(std::forward<F>(f));
    record.VisitFields(visitor);
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Cancels the pending references that live in memory the value owns outside
// itself: the buffer of a list (and, inside it, further lists and records).
template <class T>
void ForgetPendingIn(LoadContext& ctx, T& value) {
    if (!ctx.deferred) return;
    if constexpr (IsVector<T>::value) {
        if (value.empty()) return;
        ctx.deferred->Cancel(value.data(), value.data() + value.size());
        using Item = typename T::value_type;
        if constexpr (IsVector<Item>::value || HasFields<Item>)
            for (auto& item : value) ForgetPendingIn(ctx, item);
    } else if constexpr (HasFields<T>) {
        ForEachField(value, [&](const FieldRef& field) { field.forget(field.ptr, ctx); });
    }
}

template <class T>
void FieldVisitor::ForgetThunk(void* p, LoadContext& ctx) {
    ForgetPendingIn(ctx, *static_cast<T*>(p));
}

template <class T>
std::optional<FieldRef> FindField(T& record, std::string_view name) {
    std::optional<FieldRef> found;
    ForEachField(record, [&](const FieldRef& field) {
        if (!found && field.name == name) found = field;
    });
    return found;
}

// Follows a dotted path ("_currentAttackObject.CollSize") through records.
template <class T>
std::optional<FieldRef> FindFieldPath(T& record, std::string_view path) {
    const auto dot = path.find('.');
    auto first = FindField(record, path.substr(0, dot));
    if (!first || dot == std::string_view::npos) return first;
    std::string_view rest = path.substr(dot + 1);
    while (first) {
        if (!first->child) return std::nullopt;
        const auto next = rest.find('.');
        first = first->child(first->ptr, rest.substr(0, next));
        if (next == std::string_view::npos) return first;
        rest = rest.substr(next + 1);
    }
    return first;
}

// Reads every member of a JSON object into the record's fields; an unknown
// member is an error (typos in content must not pass silently). "comment" is
// the authors' own and always allowed.
template <class T>
void ReadFields(const Json& json, T& record, LoadContext& ctx, std::initializer_list<std::string_view> skip = {}) {
    if (!json.is_object()) ctx.Fail("expected an object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        bool skipped = key == "comment";
        for (auto s : skip) skipped = skipped || s == key;
        if (skipped) continue;
        LoadContext::Step step(ctx, key);
        const auto field = FindField(record, key);
        if (!field) ctx.Fail("unknown field \"" + key + "\"");
        field->Read(*it, ctx);
    }
}

template <class T>
Json WriteFields(T& record) {
    Json out = Json::object();
    ForEachField(record, [&](const FieldRef& field) { out[std::string(field.name)] = field.Write(); });
    return out;
}

std::string JsonTypeName(const Json& json);

// ---- codecs of the plain types ----

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, got " + JsonTypeName(j));
        v = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
};

// A number as a float or double; one beyond the type's range is an error, not
// an infinity (or an undefined conversion) passed on to the game.
// The message is a view: content is full of numbers, and building a string
// for each one cost more than reading it.
template <class T>
T ReadFloat(const Json& j, LoadContext& ctx, std::string_view notANumber) {
    if (!j.is_number()) ctx.Fail(std::string(notANumber) + ", got " + JsonTypeName(j));
    const double d = j.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
        ctx.Fail(j.dump() + " is out of range for a " + (sizeof(T) == sizeof(float) ? "float" : "double"));
    return static_cast<T>(d);
}

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Codec<T> {
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        // A value that does not fit would wrap, or be undefined, in the cast.
        if (j.is_number_unsigned()) {
            if (!std::in_range<T>(j.get<std::uint64_t>())) OutOfRange(j, ctx);
            v = static_cast<T>(j.get<std::uint64_t>());
        } else if (j.is_number_integer()) {
            if (!std::in_range<T>(j.get<std::int64_t>())) OutOfRange(j, ctx);
            v = static_cast<T>(j.get<std::int64_t>());
        } else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) {
            const double d = j.get<double>();
            // +-2^63 are exact doubles; inside them the cast to 64 bits is defined.
            if (!(d >= -0x1p63 && d < 0x1p63) || !std::in_range<T>(static_cast<std::int64_t>(d))) OutOfRange(j, ctx);
            v = static_cast<T>(d);
        } else {
            ctx.Fail("expected an integer, got " + JsonTypeName(j));
        }
    }

private:
    [[noreturn]] static void OutOfRange(const Json& j, LoadContext& ctx) {
        ctx.Fail(j.dump() + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) + ".." +
                 std::to_string(std::numeric_limits<T>::max()) + ")");
    }

public:
    static Json Write(const T& v) { return v; }
};

template <class T>
    requires std::is_floating_point_v<T>
struct Codec<T> {
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        v = ReadFloat<T>(j, ctx, "expected a number");
    }
    static Json Write(const T& v) { return v; }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string, got " + JsonTypeName(j));
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

template <NamedEnum E>
struct Codec<E> {
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        if (j.is_string()) {
            const auto parsed = EnumFromString<E>(j.get<std::string>());
            if (!parsed) ctx.Fail("unknown value \"" + j.get<std::string>() + "\"" + Expected());
            v = *parsed;
        } else if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < EnumCount<E>()) {
            v = static_cast<E>(j.get<int>());
        } else {
            ctx.Fail("expected a name" + Expected() + ", got " + JsonTypeName(j));
        }
    }
    static Json Write(const E& v) { return std::string(EnumToString(v)); }

private:
    static std::string Expected() {
        std::string s = " (one of";
        for (auto n : EnumNames<E>::names) s += " " + std::string(n);
        return s + ")";
    }
};

template <int N>
struct VecCodec {
    static_assert(N >= 2 && N <= 4);
    static constexpr std::string_view kExpected = N == 2   ? "expected an array of 2 numbers"
                                                  : N == 3 ? "expected an array of 3 numbers"
                                                           : "expected an array of 4 numbers";
    template <class V>
    static void Read(const Json& j, V& v, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N) ctx.Fail(std::string(kExpected));
        for (int i = 0; i < N; ++i) v[i] = ReadFloat<float>(j[i], ctx, kExpected);
    }
    template <class V>
    static Json Write(const V& v) {
        Json out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(v[i]);
        return out;
    }
};
template <>
struct Codec<Vec2> : VecCodec<2> {};
template <>
struct Codec<Vec3> : VecCodec<3> {};
template <>
struct Codec<Vec4> : VecCodec<4> {};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array, got " + JsonTypeName(j));
        ForgetPendingIn(ctx, v);
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Step step(ctx, i);
            Codec<T>::Read(j[i], v[i], ctx);
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(Codec<T>::Write(item));
        return out;
    }
};

// Records read and write as objects of their fields.
template <HasFields T>
struct Codec<T> {
    static void Read(const Json& j, T& v, LoadContext& ctx) { ReadFields(j, v, ctx); }
    static Json Write(const T& v) { return WriteFields(const_cast<T&>(v)); }
};

// Resolves an object path once the file's whole tree exists (at once when the
// context defers nothing) and hands the object to `assign`; null gives nullptr.
// A path that names nothing is a content error at that value.
// `slot` is the field written, so that a later read of it cancels this one.
void ResolveObjectPath(const Json& j, LoadContext& ctx, const void* slot,
                       std::function<void(Object*, const LoadContext&)> assign);

// Object references are written as paths from the root of the file's tree
// ("Model/Hips/Spine"); "" is the root itself.
template <>
struct Codec<Object*> {
    static void Read(const Json& j, Object*& v, LoadContext& ctx);
    static Json Write(Object* const& v);
};

}  // namespace pulp
