#pragma once
// Content: every resource is assets/<path>.json, loaded by its path
// ("items/6Knife", "Levels/Level7", "scenes/Level") through the file service.
// Parsed files and typed data assets are cached, so a data asset is shared by
// everything using it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Json.h"

namespace pulp {

class Template;

// A shared data asset (an attack set, a clip, a controller) with the path it
// was loaded from; inline assets have no path.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::shared_ptr<T> ptr, std::string path) : ptr_(std::move(ptr)), path_(std::move(path)) {}
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    T* get() const { return ptr_.get(); }
    explicit operator bool() const { return static_cast<bool>(ptr_); }
    const std::string& path() const { return path_; }
    const std::shared_ptr<T>& shared() const { return ptr_; }
    bool operator==(const Asset& o) const { return ptr_ == o.ptr_; }

private:
    std::shared_ptr<T> ptr_;
    std::string path_;
};

// A type loads from JSON either by its fields or by a static
// `void LoadAsset(const Json&, T&, LoadContext&)` of its own.
template <class T>
concept CustomAsset = requires(const Json& j, T& t, LoadContext& ctx) { T::LoadAsset(j, t, ctx); };
// One that can also read its file's text straight into itself (a clip, which
// is mostly numbers), skipping the document: `LoadText(text, T&, LoadContext&)`.
template <class T>
concept TextAsset = requires(std::string_view text, T& t, LoadContext& ctx) { T::LoadText(text, t, ctx); };

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path FileOf(std::string_view path) const;
    bool Exists(std::string_view path) const;
    // The names of the resources right inside a folder ("scenes" -> "Level",
    // "TestStage", ...), sorted.
    std::vector<std::string> NamesIn(std::string_view folder) const;

    // The parsed file; ContentError naming the file when it is missing or malformed.
    const Json& LoadJson(std::string_view path);
    // Parses a file without touching the cache (scenario files and others outside the content).
    static Json ParseFile(const std::filesystem::path& file, const std::string& nameForErrors);
    static Json ParseText(std::string_view text, const std::string& nameForErrors);
    // The file's bytes, unparsed and not cached, for assets that read their own text.
    std::string LoadText(std::string_view path) const;

    std::shared_ptr<const Template> LoadTemplate(std::string_view path);

    template <class T>
    Asset<T> Load(std::string_view path);

    // Reads an asset value (inline object, or a path to a shared one).
    template <class T>
    static void ReadAssetBody(const Json& j, T& value, LoadContext& ctx) {
        if constexpr (CustomAsset<T>)
            T::LoadAsset(j, value, ctx);
        else
            ReadFields(j, value, ctx);
    }

    // The assets folder: the one given (--assets), else an "assets" folder
    // beside the program or up to three folders above it, else the source
    // tree's. `program` is the program's own file as an absolute path, as the
    // platform knows it (empty when it does not).
    static std::filesystem::path FindRoot(const std::filesystem::path& given, const std::filesystem::path& program);

private:
    Json ParseResource(std::string_view path) const;

    std::filesystem::path root_;
    std::map<std::string, Json, std::less<>> json_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

template <class T>
Asset<T> Resources::Load(std::string_view path) {
    const auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
    if (auto it = assets_.find(key); it != assets_.end()) return Asset<T>(std::static_pointer_cast<T>(it->second), key.second);
    auto value = std::make_shared<T>();
    LoadContext ctx;
    ctx.resources = this;
    ctx.file = std::string(path);
    if constexpr (TextAsset<T>)
        T::LoadText(LoadText(path), *value, ctx);
    else
        ReadAssetBody(LoadJson(path), *value, ctx);
    assets_.emplace(key, value);
    return Asset<T>(value, key.second);
}

template <class T>
struct Codec<Asset<T>> {
    static void Read(const Json& j, Asset<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = {};
        } else if (j.is_string()) {
            if (!ctx.resources) ctx.Fail("no resources to load \"" + j.get<std::string>() + "\" from");
            try {
                v = ctx.resources->Load<T>(j.get<std::string>());
            } catch (const ContentError& e) {
                // Say where the reference is as well as what is wrong with its file.
                ctx.Fail(e.what());
            }
        } else if (j.is_object()) {
            // An inline asset read before is freed here: nothing may still wait to write into it.
            if (v && v.path().empty() && v.shared().use_count() == 1) ForgetPendingIn(ctx, *v);
            auto value = std::make_shared<T>();
            Resources::ReadAssetBody(j, *value, ctx);
            v = Asset<T>(value, "");
        } else {
            ctx.Fail("expected a resource path or an object, got " + JsonTypeName(j));
        }
    }
    static Json Write(const Asset<T>& v) {
        if (!v) return nullptr;
        if (!v.path().empty()) return v.path();
        if constexpr (HasFields<T>)
            return WriteFields(*v);
        else
            return "<inline>";
    }
};

}  // namespace pulp
