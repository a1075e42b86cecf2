#pragma once
// The bones of an articulated figure: the objects below a model by name, with
// the rest pose each had when the figure was bound. Clips turn bones relative
// to that rest pose. The model object itself is not a bone: its yaw belongs to
// the fighter code and its position carries root motion.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pulp {

class Object;

class Figure {
public:
    struct Bone {
        Object* object = nullptr;
        Quat restRotation = kIdentityRotation;
        Vec3 restPosition{0.0f};
    };

    // Collects the subtree below `model`, depth first; of two objects with one
    // name the first found is the bone.
    void Bind(Object& model);
    int Find(std::string_view name) const;  // -1 when no such bone
    const std::vector<Bone>& bones() const { return bones_; }
    const Bone& bone(int index) const { return bones_[index]; }
    int size() const { return static_cast<int>(bones_.size()); }

private:
    void Collect(Object& o);
    std::vector<Bone> bones_;
    std::map<std::string, int, std::less<>> index_;
};

}  // namespace pulp
