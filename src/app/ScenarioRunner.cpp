#include "app/ScenarioRunner.h"

#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "app/HeadlessRunner.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "control/EnemyControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/core/Object.h"

namespace pulp {
namespace {

[[noreturn]] void Bad(const std::string& file, const std::string& path, const std::string& message) {
    throw ContentError(file, path, message);
}

// "Player/Model.position" -> object path and built-in name.
bool SplitBuiltIn(const std::string& what, std::string& objectPath, std::string& name) {
    for (const char* builtIn : {".position", ".active"}) {
        const std::string suffix = builtIn;
        if (what.size() > suffix.size() && what.ends_with(suffix)) {
            objectPath = what.substr(0, what.size() - suffix.size());
            name = suffix.substr(1);
            return true;
        }
    }
    return false;
}

Object* FindObject(Engine& engine, const std::string& path, const std::string& what) {
    Object* o = engine.scene() ? engine.scene()->Find(path) : nullptr;
    if (!o) Bad("", "", "no object \"" + path + "\" (in \"" + what + "\")");
    return o;
}

FieldRef FindFieldOf(Engine& engine, const std::string& what) {
    const auto slash = what.rfind('/');
    if (slash == std::string::npos) Bad("", "", "expected OBJECT/Component.field, got \"" + what + "\"");
    Object* o = FindObject(engine, what.substr(0, slash), what);
    const std::string rest = what.substr(slash + 1);
    const auto dot = rest.find('.');
    if (dot == std::string::npos) Bad("", "", "expected Component.field in \"" + what + "\"");
    const std::string type = rest.substr(0, dot);
    Component* c = o->GetComponentByTypeName(type);
    if (!c) Bad("", "", "object \"" + o->name() + "\" has no component " + type + " (in \"" + what + "\")");
    const auto field = FindFieldPath(*c, rest.substr(dot + 1));
    if (!field) Bad("", "", type + " has no field \"" + rest.substr(dot + 1) + "\" (in \"" + what + "\")");
    return *field;
}

}  // namespace

Json ReadValue(Engine& engine, const std::string& what) {
    std::string path, name;
    if (SplitBuiltIn(what, path, name) && (engine.scene() && engine.scene()->Find(path))) {
        Object* o = FindObject(engine, path, what);
        if (name == "position") return Codec<Vec3>::Write(o->position());
        return o->activeInHierarchy();
    }
    return FindFieldOf(engine, what).Write();
}

void WriteValue(Engine& engine, const std::string& what, const Json& value) {
    std::string path, name;
    if (SplitBuiltIn(what, path, name) && (engine.scene() && engine.scene()->Find(path))) {
        Object* o = FindObject(engine, path, what);
        LoadContext ctx;
        ctx.file = what;
        if (name == "position") {
            Vec3 p;
            Codec<Vec3>::Read(value, p, ctx);
            o->SetPosition(p);
        } else {
            bool active = true;
            Codec<bool>::Read(value, active, ctx);
            o->SetActive(active);
        }
        return;
    }
    LoadContext ctx;
    ctx.resources = &engine.resources();
    ctx.scene = engine.scene();
    ctx.file = what;
    FindFieldOf(engine, what).Read(value, ctx);
}

namespace {

struct Step {
    int frame = 0;
    std::size_t index = 0;
    Json body;
};

std::vector<KeyCode> Keys(const Json& list, const std::string& file, const std::string& path) {
    if (!list.is_array()) Bad(file, path, "expected an array of key names");
    std::vector<KeyCode> keys;
    for (const auto& k : list) {
        std::optional<KeyCode> code;
        if (k.is_string()) code = KeyCodeFromName(k.get<std::string>());
        if (k.is_number_integer()) code = KeyCodeFromName(std::to_string(k.get<int>()));
        if (!code) Bad(file, path, "unknown key " + k.dump());
        keys.push_back(*code);
    }
    return keys;
}

void Spawn(Engine& engine, const Json& entry, const std::string& file, const std::string& path) {
    static const std::set<std::string> kKeys{"name", "template", "position", "rotation", "fields"};
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!kKeys.contains(it.key())) Bad(file, path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    if (!entry.contains("template") || !entry["template"].is_string()) Bad(file, path, "a spawn needs a \"template\"");
    LoadContext ctx;
    ctx.file = file;
    ctx.path = path;
    Vec3 position(0.0f), rotation(0.0f);
    if (entry.contains("position")) Codec<Vec3>::Read(entry["position"], position, ctx);
    if (entry.contains("rotation")) Codec<Vec3>::Read(entry["rotation"], rotation, ctx);
    Object* o = engine.scene()->Instantiate(entry["template"].get<std::string>(), position, QuatFromEuler(rotation));
    if (entry.contains("name")) o->SetName(entry["name"].get<std::string>());
    if (auto* enemy = o->GetComponent<EnemyControl>())
        if (auto* manager = engine.scene()->FindComponent<GamePlayManager>(true)) manager->SetUpSpawnedEnemy(enemy);
    if (entry.contains("fields")) {
        if (!entry["fields"].is_object()) Bad(file, path + "/fields", "expected an object of \"Component.field\": value");
        for (auto f = entry["fields"].begin(); f != entry["fields"].end(); ++f) {
            try {
                WriteValue(engine, o->name() + "/" + f.key(), *f);
            } catch (const ContentError& e) {
                Bad(file, path + "/fields/" + f.key(), e.message());
            }
        }
    }
    o->SetActive(true);
}

}  // namespace

int ScenarioRunner::Run(std::ostream& out) {
    Log::SetVerbose(options_.verbose);
    const std::string file = options_.scenario;
    try {
        const Json scenario = Resources::ParseFile(file, file);
        if (!scenario.is_object()) Bad(file, "", "a scenario must be an object");
        static const std::set<std::string> kKeys{"scene", "level", "difficulty", "seed", "frames", "spawn", "steps",
                                                 "comment", "fighter", "bot"};
        for (auto it = scenario.begin(); it != scenario.end(); ++it)
            if (!kKeys.contains(it.key())) Bad(file, "/" + it.key(), "unknown key \"" + it.key() + "\"");
        auto number = [&](const char* key, long long def) -> long long {
            if (!scenario.contains(key)) return def;
            if (!scenario[key].is_number_integer()) Bad(file, std::string("/") + key, "expected an integer");
            return scenario[key].get<long long>();
        };
        LevelRequest request;
        request.scene = scenario.value("scene", std::string("Level"));
        if (request.scene != "Level" && request.scene != "TestStage")
            Bad(file, "/scene", "scene must be \"Level\" or \"TestStage\"");
        request.level = static_cast<int>(number("level", 1));
        request.difficulty = static_cast<int>(number("difficulty", 0));
        if (request.difficulty < 0 || request.difficulty > 3) Bad(file, "/difficulty", "difficulty must be 0 to 3");
        if (request.level < 1) Bad(file, "/level", "level must be 1 or more");
        if (scenario.contains("fighter")) request.fighter = scenario["fighter"].get<std::string>();
        const std::uint64_t seed = options_.seedGiven ? options_.seed : static_cast<std::uint64_t>(number("seed", 1));
        const long long frames = number("frames", 60);

        // Steps by frame, in file order within a frame.
        std::vector<Step> steps;
        if (scenario.contains("steps")) {
            const Json& list = scenario["steps"];
            if (!list.is_array()) Bad(file, "/steps", "expected an array of steps");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string at = "/steps/" + std::to_string(i);
                if (!list[i].is_object() || !list[i].contains("frame") || !list[i]["frame"].is_number_integer())
                    Bad(file, at, "a step needs an integer \"frame\"");
                static const std::set<std::string> kStepKeys{"frame", "set", "axis", "press", "hold", "release",
                                                             "probe", "read", "comment"};
                for (auto it = list[i].begin(); it != list[i].end(); ++it)
                    if (!kStepKeys.contains(it.key())) Bad(file, at + "/" + it.key(), "unknown key \"" + it.key() + "\"");
                if (list[i].contains("probe") != list[i].contains("read"))
                    Bad(file, at, "a probe needs both \"probe\" and \"read\"");
                steps.push_back({list[i]["frame"].get<int>(), i, list[i]});
            }
        }

        // Scenarios never touch the player's saves unless a folder is given.
        struct Scratch {
            std::filesystem::path path;
            ~Scratch() {
                if (!path.empty()) Files().Remove(path);
            }
        } scratch;
        std::filesystem::path saveDir = options_.saveDir;
        if (saveDir.empty()) {
            // A random name, so that scenarios running side by side keep apart.
            scratch.path = std::filesystem::temp_directory_path() /
                           ("pulpstreet-scenario-" + std::to_string(std::random_device{}()));
            Files().Remove(scratch.path);
            saveDir = scratch.path;
        }
        {
            Engine engine(Resources::FindRoot(options_.assetsDir, options_.programPath), seed);
            SaveData saves(saveDir);
            StartLevel(engine, request);
            if (scenario.contains("spawn")) {
                const Json& list = scenario["spawn"];
                if (!list.is_array()) Bad(file, "/spawn", "expected an array");
                for (std::size_t i = 0; i < list.size(); ++i) Spawn(engine, list[i], file, "/spawn/" + std::to_string(i));
            }
            for (long long frame = 1; frame <= frames; ++frame) {
                for (const Step& s : steps) {
                    if (s.frame != frame) continue;
                    const std::string at = "/steps/" + std::to_string(s.index);
                    try {
                        if (s.body.contains("set")) {
                            if (!s.body["set"].is_object()) Bad(file, at + "/set", "expected an object");
                            for (auto f = s.body["set"].begin(); f != s.body["set"].end(); ++f)
                                WriteValue(engine, f.key(), *f);
                        }
                        if (s.body.contains("axis")) {
                            for (auto a = s.body["axis"].begin(); a != s.body["axis"].end(); ++a) {
                                if (!a->is_number()) Bad(file, at + "/axis/" + a.key(), "expected a number");
                                engine.input().SetAxis(a.key(), a->get<float>());
                            }
                        }
                        if (s.body.contains("press"))
                            for (KeyCode k : Keys(s.body["press"], file, at + "/press")) engine.input().Tap(k);
                        if (s.body.contains("hold"))
                            for (KeyCode k : Keys(s.body["hold"], file, at + "/hold")) engine.input().SetKey(k, true);
                        if (s.body.contains("release"))
                            for (KeyCode k : Keys(s.body["release"], file, at + "/release")) engine.input().SetKey(k, false);
                    } catch (const ContentError& e) {
                        if (e.file() == file) throw;
                        Bad(file, at, e.message());
                    }
                }
                engine.Frame(options_.frameTime);
                for (const Step& s : steps) {
                    if (s.frame != frame || !s.body.contains("probe")) continue;
                    const std::string at = "/steps/" + std::to_string(s.index);
                    Json values = Json::object();
                    const Json& reads = s.body["read"];
                    if (!reads.is_array()) Bad(file, at + "/read", "expected an array of names");
                    for (const auto& r : reads) {
                        if (!r.is_string()) Bad(file, at + "/read", "expected names");
                        try {
                            values[r.get<std::string>()] = ReadValue(engine, r.get<std::string>());
                        } catch (const ContentError& e) {
                            Bad(file, at + "/read", e.message());
                        }
                    }
                    Json line = {{"probe", s.body["probe"]}, {"frame", frame}, {"values", values}};
                    out << line.dump() << std::endl;
                }
            }
        }
        return kExitOk;
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return kExitContent;
    }
}

}  // namespace pulp
