#include "platform/core/Resources.h"

#include <algorithm>

#include "platform/core/JsonReader.h"
#include "platform/core/Template.h"
#include "platform/io/Files.h"

namespace pulp {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::FileOf(std::string_view path) const {
    return root_ / (std::string(path) + ".json");
}

bool Resources::Exists(std::string_view path) const { return Files().IsFile(FileOf(path)); }

std::vector<std::string> Resources::NamesIn(std::string_view folder) const {
    std::vector<std::string> names;
    for (const std::string& file : Files().FileNames(root_ / std::string(folder)))
        if (file.size() > 5 && file.ends_with(".json")) names.push_back(file.substr(0, file.size() - 5));
    return names;
}

namespace {

// Far deeper than any content file (they stay under 20), yet shallow enough that
// whatever walks a value recursively (copies, dumps, the readers) never runs out
// of stack on a hostile file.
constexpr std::size_t kMaxJsonDepth = 256;

// nlohmann's own DOM builder, with a depth limit, and its errors kept with their
// position instead of thrown: a number too large for a double is an out_of_range
// there, not a parse_error, and carries no line of its own.
class BoundedJsonBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit BoundedJsonBuilder(Json& root) : Base(root, false) {}

    bool start_object(std::size_t n) { return Deeper() && Base::start_object(n); }
    bool start_array(std::size_t n) { return Deeper() && Base::start_array(n); }
    bool end_object() { return --depth_, Base::end_object(); }
    bool end_array() { return --depth_, Base::end_array(); }

    template <class Exception>
    bool parse_error(std::size_t offset, const std::string&, const Exception& e) {
        offset_ = offset;
        hasOffset_ = true;
        message_ = e.what();
        return false;
    }

    // The depth limit stops the parser from outside, where it gives no position.
    bool hasOffset() const { return hasOffset_; }
    std::size_t offset() const { return offset_; }
    const std::string& message() const { return message_; }

private:
    bool Deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        message_ = "values nest more than " + std::to_string(kMaxJsonDepth) + " deep";
        return false;
    }

    std::size_t depth_ = 0;
    std::size_t offset_ = 0;
    bool hasOffset_ = false;
    std::string message_;
};

std::string LineAndColumn(std::string_view bytes, std::size_t offset) {
    offset = std::min(offset, bytes.size());
    const std::size_t lastBreak = offset == 0 ? std::string::npos : bytes.rfind('\n', offset - 1);
    const auto line = 1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    const std::size_t column = lastBreak == std::string::npos ? offset : offset - lastBreak - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.out_of_range.406] number overflow ..." without the bracket.
std::string WithoutExceptionId(const std::string& what) {
    if (what.empty() || what.front() != '[') return what;
    const auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

}  // namespace

namespace {

FileRead ReadContentFile(const std::filesystem::path& file, const std::string& name) {
    FileRead read = Files().ReadFile(file);
    if (read.status == FileRead::Status::Missing)
        throw ContentError(name, "", "file not found (" + file.string() + ")");
    if (read.status == FileRead::Status::Failed) throw ContentError(name, "", file.string() + " " + read.error);
    return read;
}

void CheckResourcePath(std::string_view path) {
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/')
        throw ContentError(std::string(path), "", "not a resource path");
}

}  // namespace

Json Resources::ParseFile(const std::filesystem::path& file, const std::string& name) {
    return ParseText(ReadContentFile(file, name).bytes, name);
}

Json Resources::ParseText(std::string_view text, const std::string& name) {
    try {
        return JsonReader(text, name).Document();
    } catch (const ContentError&) {
        // The same text through nlohmann's parser, for the words it has for
        // what is wrong, which tests and authors know.
    }
    Json parsed;
    BoundedJsonBuilder builder(parsed);
    bool good = false;
    try {
        good = Json::sax_parse(text, &builder);
    } catch (const Json::exception& e) {
        // Whatever else the library throws is still a bad file, never a crash.
        throw ContentError(name, "", "malformed JSON: " + WithoutExceptionId(e.what()));
    }
    if (!good) {
        // A syntax error names its line and column itself; the others get them here.
        const std::string what = WithoutExceptionId(builder.message());
        if (what.rfind("parse error", 0) == 0 || !builder.hasOffset()) throw ContentError(name, "", "malformed JSON: " + what);
        throw ContentError(name, "", "malformed JSON at " + LineAndColumn(text, builder.offset()) + ": " + what);
    }
    return parsed;
}

std::string Resources::LoadText(std::string_view path) const {
    CheckResourcePath(path);
    return ReadContentFile(FileOf(path), std::string(path)).bytes;
}

Json Resources::ParseResource(std::string_view path) const {
    CheckResourcePath(path);
    return ParseFile(FileOf(path), std::string(path));
}

const Json& Resources::LoadJson(std::string_view path) {
    if (auto it = json_.find(path); it != json_.end()) return it->second;
    return json_.emplace(std::string(path), ParseResource(path)).first->second;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    // The template keeps its document, so it is parsed for the template alone
    // (a copy of a cached one cost as much as the parse), unless it was read before.
    const auto cached = json_.find(path);
    Json json = cached != json_.end() ? cached->second : ParseResource(path);
    if (!json.is_object()) throw ContentError(std::string(path), "", "a template must be an object");
    auto t = std::make_shared<const Template>(std::string(path), std::move(json));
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
