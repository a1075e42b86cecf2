#pragma once
// A template: the JSON description of an object tree, loaded by resource path.
//
//   { "name": "Thug", "layer": "Enemy", "active": true,
//     "position": [0,0,0], "rotation": [0,180,0], "scale": [1,1,1],
//     "components": [ {"type": "CharacterControl", "_speed": 2.5, "HitEffect": "Effects/Hit"} ],
//     "children":   [ {"name": "Model", ...}, {"template": "Shadow", "name": "MyShadow"} ],
//     "fields":     { "Model/AnimationEvents._isDummy": true } }
//
// A node with "template" is an instance of another template; its own keys
// (name, active, transform, "fields", extra components and children) apply on top.
// Object references inside a file are paths from that file's root object.
#include <memory>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Json.h"

namespace pulp {

class Template {
public:
    Template(std::string path, Json json) : path_(std::move(path)), json_(std::move(json)) {}
    const std::string& path() const { return path_; }
    const Json& json() const { return json_; }

private:
    std::string path_;
    Json json_;
};

// A field holding a template to instantiate later (effects, weapons, fighters).
struct TemplateRef {
    std::string path;
    std::shared_ptr<const Template> loaded;
    explicit operator bool() const { return static_cast<bool>(loaded); }
};

template <>
struct Codec<TemplateRef> {
    static void Read(const Json& j, TemplateRef& v, LoadContext& ctx);
    static Json Write(const TemplateRef& v) { return v.path.empty() ? Json() : Json(v.path); }
};

}  // namespace pulp
