#include "platform/core/Resources.h"

#include "platform/core/Template.h"
#include "platform/io/Files.h"

namespace pulp {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::FileOf(std::string_view path) const {
    return root_ / (std::string(path) + ".json");
}

bool Resources::Exists(std::string_view path) const { return Files().IsFile(FileOf(path)); }

Json Resources::ParseFile(const std::filesystem::path& file, const std::string& name) {
    const FileRead read = Files().ReadFile(file);
    if (read.status == FileRead::Status::Missing)
        throw ContentError(name, "", "file not found (" + file.string() + ")");
    if (read.status == FileRead::Status::Failed) throw ContentError(name, "", file.string() + " " + read.error);
    try {
        return Json::parse(read.bytes);
    } catch (const Json::parse_error& e) {
        // nlohmann's message carries line and column.
        std::string what = e.what();
        const auto colon = what.find("parse error");
        throw ContentError(name, "", "malformed JSON: " + (colon == std::string::npos ? what : what.substr(colon)));
    }
}

const Json& Resources::LoadJson(std::string_view path) {
    if (auto it = json_.find(path); it != json_.end()) return it->second;
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/')
        throw ContentError(std::string(path), "", "not a resource path");
    Json parsed = ParseFile(FileOf(path), std::string(path));
    return json_.emplace(std::string(path), std::move(parsed)).first->second;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    const Json& json = LoadJson(path);
    if (!json.is_object()) throw ContentError(std::string(path), "", "a template must be an object");
    auto t = std::make_shared<const Template>(std::string(path), json);
    templates_.emplace(std::string(path), t);
    return t;
}

std::filesystem::path Resources::FindRoot(const std::filesystem::path& given, const std::filesystem::path& program) {
    if (!given.empty()) return given;
    std::filesystem::path dir = program.parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        if (Files().IsFolder(dir / "assets" / "scenes")) return dir / "assets";
        dir = dir.parent_path();
    }
    return PULP_ASSETS_DIR;
}

}  // namespace pulp
