/*
 * Turns a material reference into a short label by cutting its path after the last slash.
 */
#include "platform/render/Material.h"

namespace pulp {

std::string MaterialName(const MaterialRef& material) {
    if (!material) return "";
    const std::string& path = material.path();
    if (path.empty()) return "inline";
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace pulp
