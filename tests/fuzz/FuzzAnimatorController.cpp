// An animation file, as an animator controller (the resource load, which
// stops at the first problem, and the full read that collects every problem)
// and as a clip. The clip and every document are read by the game's own JSON
// reader, so the input is also read by nlohmann's parser, which the reader
// must agree with: the same texts taken, the same documents built, the same
// clips and the same errors whether a clip is read from its text or from a
// document.
#include <bit>
#include <cstring>
#include <set>
#include <vector>

#include "FuzzContent.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Resources.h"

namespace {

using pulp::Json;

[[noreturn]] void Differs(const char* what) {
    std::fprintf(stderr, "the reader reads differently: %s\n", what);
    std::abort();
}

bool SameDocument(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !SameDocument(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameDocument(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    return a == b;
}

// Bit for bit, so that -0 and 0 tell apart.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameClip(const pulp::AnimationClip& a, const pulp::AnimationClip& b) {
    if (!Same(a.length, b.length) || a.loop != b.loop || a.interpolation != b.interpolation) return false;
    if (a.tracks.size() != b.tracks.size() || a.rootMotion.size() != b.rootMotion.size() || a.events.size() != b.events.size())
        return false;
    for (std::size_t t = 0; t < a.tracks.size(); ++t) {
        const auto &x = a.tracks[t], &y = b.tracks[t];
        if (x.bone != y.bone || x.rotations.size() != y.rotations.size() || x.positions.size() != y.positions.size()) return false;
        for (std::size_t i = 0; i < x.rotations.size(); ++i) {
            const auto &p = x.rotations[i], &q = y.rotations[i];
            if (!Same(p.time, q.time) || !Same(p.euler, q.euler) || !Same(p.rotation, q.rotation) ||
                !Same(p.towardNext, q.towardNext) || !Same(p.arc, q.arc) || !Same(p.sinArc, q.sinArc) || p.mixed != q.mixed)
                return false;
        }
        for (std::size_t i = 0; i < x.positions.size(); ++i)
            if (!Same(x.positions[i].time, y.positions[i].time) || !Same(x.positions[i].offset, y.positions[i].offset)) return false;
    }
    for (std::size_t i = 0; i < a.rootMotion.size(); ++i) {
        const auto &p = a.rootMotion[i], &q = b.rootMotion[i];
        if (!Same(p.time, q.time) || !Same(p.y, q.y) || !Same(p.z, q.z)) return false;
    }
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const auto &p = a.events[i], &q = b.events[i];
        if (!Same(p.time, q.time) || p.function != q.function || !Same(p.floatParameter, q.floatParameter) ||
            p.intParameter != q.intParameter || p.stringParameter != q.stringParameter)
            return false;
    }
    return true;
}

// Whether an object of the text gives a member twice: a document keeps the
// last, where a clip read from the text turns the second away, or fails on
// the first before it sees the second.
class DuplicateFinder : public nlohmann::json_sax<Json> {
public:
    bool found = false;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        found = found || !keys_.back().insert(k).second;
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::vector<std::set<std::string>> keys_;
};

// The error a load ends with, "" when it loads.
template <class F>
std::string ErrorOf(F&& load) {
    std::string error;
    pulp::fuzz::ExpectContentErrorsOnly([&] {
        try {
            load();
        } catch (const pulp::ContentError& e) {
            error = e.what();
            throw;
        }
    });
    return error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pulp;
    const std::string text = fuzz::Bytes(data, size);
    fuzz::Content().Add(std::string(fuzz::kAssets) + "/fuzz/Controller.json", text);
    Resources resources(fuzz::kAssets);
    fuzz::ExpectContentErrorsOnly([&] {
        const Asset<AnimatorController> controller = resources.Load<AnimatorController>("fuzz/Controller");
        controller->Slots();
        controller->UnreachableStates();
    });
    fuzz::ExpectContentErrorsOnly([&] {
        const Json& json = resources.LoadJson("fuzz/Controller");
        AnimatorController controller;
        LoadContext ctx;
        ctx.resources = &resources;
        ctx.file = "fuzz/Controller";
        AnimatorController::Read(json, controller, ctx);
        controller.Slots();
        controller.UnreachableStates();
    });

    // The reader against nlohmann's parser. Deeper than the reader goes is
    // turned away by the game either way.
    Json fast;
    std::string readerError;
    try {
        fast = JsonReader(text, "fuzz").Document();
    } catch (const ContentError& e) {
        readerError = e.what();
    }
    const bool nests = readerError.find("nest more than") != std::string::npos;
    const bool accepted = Json::accept(text);
    if (readerError.empty() && !accepted) Differs("it takes a text nlohmann turns away");
    if (!readerError.empty() && accepted && !nests) Differs("it turns away a text nlohmann takes");
    if (!readerError.empty()) return 0;
    const Json slow = Json::parse(text);
    if (!SameDocument(fast, slow)) Differs("another document");

    // A clip read from its text, and from nlohmann's document of it.
    DuplicateFinder duplicates;
    Json::sax_parse(text, &duplicates);
    if (duplicates.found) return 0;
    AnimationClip fromText, fromDocument;
    const std::string textError = ErrorOf([&] {
        LoadContext ctx;
        ctx.file = "fuzz/Controller";
        AnimationClip::LoadText(text, fromText, ctx);
    });
    const std::string documentError = ErrorOf([&] {
        LoadContext ctx;
        ctx.file = "fuzz/Controller";
        AnimationClip::LoadAsset(slow, fromDocument, ctx);
    });
    if (textError != documentError) {
        std::fprintf(stderr, "text: %s\ndocument: %s\n", textError.c_str(), documentError.c_str());
        Differs("another clip error");
    }
    if (textError.empty() && !SameClip(fromText, fromDocument)) Differs("another clip");
    return 0;
}
