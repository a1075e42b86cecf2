/*
 * Flattens the object tree below a model into a bone array plus a name index, so callers can look
 * a name up once and keep the number.
 */
#include "platform/animation/Figure.h"

#include "platform/core/Object.h"

namespace pulp {

void Figure::Bind(Object& model) {
    bones_.clear();
    index_.clear();
    for (Object* child : model.children()) Collect(*child);
}

void Figure::Collect(Object& o) {
    // A destroyed or duplicate-named object is skipped, but its children are still visited.
    if (!o.destroyed() && index_.emplace(o.name(), static_cast<int>(bones_.size())).second)
        bones_.push_back({&o, o.localRotation(), o.localPosition()});
    for (Object* child : o.children()) Collect(*child);
}

int Figure::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
}

}  // namespace pulp
