/*
 * Plays a JSON scenario against an engine and prints what its probes read, one JSON line per
 * probe. Run loads the scenario, lets Begin set up saves, scene and spawned objects, and then
 * wraps every engine frame between BeforeFrame, which applies that frame's steps, and AfterFrame,
 * which reads its probes. Spawned fields, "set" steps and probes share one naming scheme:
 * ReadValue and WriteValue try an engine name first, then an object's built-in, then a component
 * field. Errors travel as ContentError; the lookup helpers leave the scenario position out, and
 * callers that know it catch and throw again with it. Fingers of drags live in the Scenario
 * itself, so one drag can span many frames.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "app/HeadlessRunner.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "control/EnemyControl.h"
#include "level/DataFunctions.h"
#include "level/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/io/Log.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSettings.h"
#include "presentation/GiveMeTheMusic.h"
#include "presentation/MakeNoise.h"
#include "platform/ui/UI.h"

namespace pulp {
namespace {

// Being noreturn lets callers use a pointer or optional right after their check without another
// branch. Lookup helpers pass an empty file and path, because only the step or spawn that asked
// knows where the name was written.
[[noreturn]] void Bad(const std::string& file, const std::string& path, const std::string& message) {
    throw ContentError(file, path, message);
}

// Names read off an object rather than one of its components. The first two
// are the format's originals and win whenever their object exists; the later
// ones give way to a real "Component.field" of the same spelling, so that no
// name that read a field before reads something else now.
struct BuiltIn {
    const char* name;
    bool original;
    bool writable;
};
constexpr BuiltIn kBuiltIns[] = {{"position", true, true}, {"active", true, true}, {"visible", false, false},
                                 {"text", false, false},    {"rect", false, false},  {"clicks", false, false}};

// "Player/Model.position" -> object path and built-in.
const BuiltIn* SplitBuiltIn(const std::string& what, std::string& objectPath) {
    for (const BuiltIn& builtIn : kBuiltIns) {
        const std::string suffix = std::string(".") + builtIn.name;
        // The size test demands at least one character before the suffix, so ".position" alone is
        // not a built-in. For "Player/Model.position" the suffix ".position" is cut off and
        // "Player/Model" is left as the object path.
        if (what.size() > suffix.size() && what.ends_with(suffix)) {
            objectPath = what.substr(0, what.size() - suffix.size());
            return &builtIn;
        }
    }
    return nullptr;
}

Object* FindObject(Engine& engine, const std::string& path, const std::string& what) {
    Object* o = engine.scene() ? engine.scene()->Find(path) : nullptr;
    if (!o) Bad("", "", "no object \"" + path + "\" (in \"" + what + "\")");
    return o;
}

// "OBJECT/Component.field", or nothing and why not.
std::optional<FieldRef> FieldOf(Engine& engine, const std::string& what, std::string& why) {
    // The last slash parts object from component, so object paths may hold slashes themselves.
    // "Player/Model/Health.value.x" gives the object "Player/Model", the component "Health" and
    // the field path "value.x".
    const auto slash = what.rfind('/');
    if (slash == std::string::npos) {
        why = "expected OBJECT/Component.field, got \"" + what + "\"";
        return std::nullopt;
    }
    const std::string path = what.substr(0, slash);
    Object* o = engine.scene() ? engine.scene()->Find(path) : nullptr;
    if (!o) {
        why = "no object \"" + path + "\" (in \"" + what + "\")";
        return std::nullopt;
    }
    const std::string rest = what.substr(slash + 1);
    // The first dot ends the component name; later dots stay in the field path for FindFieldPath
    // to follow.
    const auto dot = rest.find('.');
    if (dot == std::string::npos) {
        why = "expected Component.field in \"" + what + "\"";
        return std::nullopt;
    }
    const std::string type = rest.substr(0, dot);
    Component* c = o->GetComponentByTypeName(type);
    if (!c) {
        why = "object \"" + o->name() + "\" has no component " + type + " (in \"" + what + "\")";
        return std::nullopt;
    }
    // An empty result goes back together with its reason in `why`, so the caller chooses between
    // throwing and trying something else.
    auto field = FindFieldPath(*c, rest.substr(dot + 1));
    if (!field) why = type + " has no field \"" + rest.substr(dot + 1) + "\" (in \"" + what + "\")";
    return field;
}

// The throwing form of FieldOf, for callers with nothing left to try. BuiltInTarget uses the quiet
// form, since a missing field is a normal outcome there.
FieldRef FindFieldOf(Engine& engine, const std::string& what) {
    std::string why;
    auto field = FieldOf(engine, what, why);
    if (!field) Bad("", "", why);
    return *field;
}

// The object a name reads a built-in of, or nullptr when it names a field.
Object* BuiltInTarget(Engine& engine, const std::string& what, const BuiltIn*& builtIn) {
    std::string path, why;
    builtIn = SplitBuiltIn(what, path);
    // No built-in suffix means the name can only be a field, and the null result sends the callers
    // to FindFieldOf.
    if (!builtIn) return nullptr;
    Object* o = engine.scene() ? engine.scene()->Find(path) : nullptr;
    // "position" and "active" win as soon as their object exists. Without the object they fall
    // through, so "Player/Mover.position" can still read the field `position` of a component Mover
    // on Player.
    if (o && builtIn->original) return o;
    // For "Menu/Label.text", a component Label with a field `text` on Menu comes before the UIText
    // of an object Menu/Label. `builtIn` stays set on this path, so callers must test the returned
    // object and not `builtIn`.
    if (FieldOf(engine, what, why)) return nullptr;
    // Reached when no field matches: the object is returned if it exists, otherwise the error
    // speaks of a missing object and the field's reason in `why` is dropped.
    return FindObject(engine, path, what);
}

// Shown: active, and no panel group on it or above it faded out entirely.
bool Visible(const Object& o) {
    if (!o.activeInHierarchy()) return false;
    // The walk starts at the object itself and goes up to the root. Only an enabled group at alpha
    // 0 or below hides; one at 0.01 still counts as shown.
    for (const Object* at = &o; at; at = at->parent())
        if (const auto* group = at->GetComponent<UIPanelGroup>(); group && group->enabled() && group->alpha <= 0.0f)
            return false;
    return true;
}

// The object as the UI lays it out this frame; nothing when it is not drawn.
std::optional<UIElement> ElementOf(Scene& scene, const Object& o, const UIScreen& screen) {
    // The layout is walked anew on each call and the match is copied out, so the result does not
    // depend on the walk's own element staying alive.
    std::optional<UIElement> found;
    ForEachUIElement(scene, screen, [&](const UIElement& e) {
        if (e.object == &o) found = e;
    });
    return found;
}

// "time.timeScale": the engine's clock as components read it.
std::optional<Json> TimeValue(const Engine& engine, const std::string& name) {
    const Time& t = engine.time();
    if (name == "time") return t.time;
    if (name == "unscaledTime") return t.unscaledTime;
    if (name == "timeScale") return t.timeScale;
    if (name == "deltaTime") return t.deltaTime;
    if (name == "paused") return t.paused;
    // Slow motion comes from the engine itself and not from its Time, unlike the other names here.
    if (name == "slowMotion") return engine.slowMotion();
    if (name == "frameCount") return t.frameCount;
    return std::nullopt;
}

// An int of a store, null when the key is missing or holds another type.
Json StoredInt(const ValueStore* store, const std::string& key) {
    // Null is an ordinary result, so a probe of a key that was not saved yet prints null and does
    // not stop the run.
    if (!store || !store->HasKey(key)) return nullptr;
    const int value = store->GetInt(key, 0);
    // A second read with another default tells a stored 0 from a fallback. A stored 0 reads as 0
    // both times, while a value GetInt cannot deliver reads as 0 and then 1, which becomes null.
    if (value == 0 && store->GetInt(key, 1) == 1) return nullptr;
    return value;
}

// Names read off the engine rather than an object: "time.NAME" (the clock),
// "saved.KEY" and "plain.KEY" (the saved data, any key), "scene.name",
// "render.FIELD" (the scene's render settings).
struct EngineNames {
    const char* prefix;
    bool anyName;          // every name after the prefix is one (a store's key)
    const char* known;     // for the error of an unknown one
};
constexpr EngineNames kEngineNames[] = {
    {"time.", false, "time.time, time.unscaledTime, time.timeScale, time.deltaTime, time.paused, time.slowMotion, "
                     "time.frameCount"},
    {"saved.", true, "saved.KEY"},
    {"plain.", true, "plain.KEY"},
    {"scene.", false, "scene.name"},
    {"audio.", false, "audio.music (the track the scene's music player plays, null when silent), "
                      "audio.musicVolume, audio.effects (the effects asked for lately, oldest first), audio.voices "
                      "(what each effect voice plays now)"},
    {"render.", false, "render.sky, render.sun, render.ambientMode, render.ambientLight, render.ambientIntensity, "
                       "render.fog, render.fogColor, render.fogMode, render.fogDensity, render.fogStartDistance, "
                       "render.fogEndDistance, render.backgroundColor"},
};

// Two kinds of "nothing" must stay apart: nullopt means there is no such name and ends in an
// error, while a JSON null means the name is known but has no value now. EngineNamesOf relies on
// this to decide whether a name is the engine's.
std::optional<Json> EngineValue(const Engine& engine, const EngineNames& names, const std::string& name) {
    const std::string prefix = names.prefix;
    if (prefix == "time.") return TimeValue(engine, name);
    // Keeps a bare "saved." or "plain." from being looked up as an empty key.
    if (name.empty()) return std::nullopt;
    if (prefix == "saved.") return StoredInt(DataFunctions::Bound(), name);
    if (prefix == "plain.") return StoredInt(DataFunctions::Plain(), name);
    if (prefix == "audio.") {
        // What a player would hear: the music player's voice and the effects asked for.
        if (!engine.scene()) return std::nullopt;
        const Audio& audio = const_cast<Engine&>(engine).audio();
        if (name == "music" || name == "musicVolume") {
            const auto* music = engine.scene()->FindComponent<GiveMeTheMusic>(true);
            // Silence is a null value for both names. The test for a missing player has to come
            // first, since the voice is read through that pointer.
            if (!music || !audio.IsPlaying(music->voice())) return Json(nullptr);
            if (name == "musicVolume") return audio.VolumeOf(music->voice());
            return music->_current;
        }
        if (name == "voices") {
            Json out = Json::array();
            // The tags of all players go into one flat list, so the result does not tell which
            // player a tag belongs to.
            for (const MakeNoise* noise : engine.scene()->FindComponents<MakeNoise>(true))
                for (const std::string& tag : noise->tags()) out.push_back(tag);
            return out;
        }
        if (name == "effects") {
            // In the order they were asked for, whichever player asked: all but the music.
            std::vector<int> musicVoices;
            for (const GiveMeTheMusic* music : engine.scene()->FindComponents<GiveMeTheMusic>(true))
                musicVoices.push_back(music->voice());
            Json out = Json::array();
            // Events are sorted out by voice: whatever was asked for on a voice that a music
            // player holds at the time of this read is left out. The rest keep the order of the
            // history.
            for (const AudioEvent& e : audio.history())
                if (std::find(musicVoices.begin(), musicVoices.end(), e.voice) == musicVoices.end()) out.push_back(e.name);
            return out;
        }
        return std::nullopt;
    }
    if (prefix == "render.") {
        // The look the scene is drawn with now: what a stage's lighting set.
        if (!engine.scene()) return std::nullopt;
        // Any field FindField knows on the render settings can be read; the list in kEngineNames
        // only serves the error text.
        if (auto field = FindField(RenderSettings::Of(*engine.scene()), name)) return field->Write();
        return std::nullopt;
    }
    // With no scene this is null and not an error, unlike the "render." and "audio." names, which
    // are unknown until a scene exists.
    if (name == "name") return engine.scene() ? Json(engine.scene()->name()) : Json(nullptr);
    return std::nullopt;
}

// The engine names `what` is one of, or nullptr when it names an object's
// built-in or field. A known engine name wins; any other with the prefix
// gives way to the built-in of an object of that name (an object called
// "time", "saved", ...), so that no name that read something before reads
// something else now.
const EngineNames* EngineNamesOf(Engine& engine, const std::string& what) {
    // A slash always means an object path, so a store key containing a slash cannot be reached
    // through "saved." or "plain.".
    if (what.find('/') != std::string::npos) return nullptr;
    for (const EngineNames& names : kEngineNames) {
        if (!what.starts_with(names.prefix)) continue;
        const std::string name = what.substr(std::strlen(names.prefix));
        // The stores skip this test because EngineValue answers every non-empty key, if only with
        // null. With it, "saved.active" could never give way to an object called "saved".
        if (!names.anyName && EngineValue(engine, names, name)) return &names;
        std::string path;
        // With an object "time" in the scene, "time.position" is that object's position, while
        // "time.paused" was already taken as the clock's above.
        if (SplitBuiltIn(what, path) && engine.scene() && engine.scene()->Find(path)) return nullptr;
        // Returned for unknown names too, so that "time.foo" fails in ReadValue with the list of
        // names that do exist.
        return &names;
    }
    return nullptr;
}

}  // namespace

// Resolves the name from scratch on each call and keeps no handle, which is why a name may refer
// to an object that appeared only a frame ago. A name nothing answers to throws; a known one
// without a value gives null.
Json ReadValue(Engine& engine, const std::string& what, Vec2 screenPixels) {
    if (const EngineNames* names = EngineNamesOf(engine, what)) {
        if (auto v = EngineValue(engine, *names, what.substr(std::strlen(names->prefix)))) return *v;
        Bad("", "", "no engine value \"" + what + "\" (" + names->known + ")");
    }
    const BuiltIn* builtIn = nullptr;
    Object* o = BuiltInTarget(engine, what, builtIn);
    // No object means the name did not resolve to a built-in, so it is read as a component field
    // or fails with the reason from FieldOf.
    if (!o) return FindFieldOf(engine, what).Write();
    const std::string name = builtIn->name;
    if (name == "position") return Codec<Vec3>::Write(o->position());
    // Reads the state in the hierarchy, whereas WriteValue calls SetActive on the object alone, so
    // the value read back need not be the one written.
    if (name == "active") return o->activeInHierarchy();
    if (name == "visible") return Visible(*o);
    if (name == "text") {
        const auto* text = o->GetComponent<UIText>();
        if (!text) Bad("", "", "object \"" + o->name() + "\" has no UIText (in \"" + what + "\")");
        return text->text;
    }
    if (name == "clicks") {
        const auto* button = o->GetComponent<UIButton>();
        if (!button) Bad("", "", "object \"" + o->name() + "\" has no UIButton (in \"" + what + "\")");
        return button->clickCount;
    }
    // rect: in reference pixels, so sizes read as the layout writes them on any screen.
    const UIScreen screen = UIScreen::Of(screenPixels);
    const auto element = ElementOf(*engine.scene(), *o, screen);
    // An object the layout does not visit has no rectangle. That gives null, while "text" and
    // "clicks" throw when their component is missing.
    if (!element) return nullptr;
    // Dividing by the scale undoes the layout's scaling: at scale 2, a corner at (200, 100) and a
    // size of 300 by 80 read as [100, 50, 150, 40]. Touch multiplies by the same scale, so these
    // numbers can serve as drag points.
    const Vec2 at = element->rect.min / screen.scale, size = element->rect.size() / screen.scale;
    return Json::array({at.x, at.y, size.x, size.y});
}

void WriteValue(Engine& engine, const std::string& what, const Json& value) {
    // Refuses every name EngineNamesOf claims, including unknown ones such as "time.foo", before
    // any object is looked up.
    if (EngineNamesOf(engine, what)) Bad("", "", "\"" + what + "\" can be read, not written");
    const BuiltIn* builtIn = nullptr;
    if (Object* o = BuiltInTarget(engine, what, builtIn)) {
        if (!builtIn->writable) Bad("", "", "\"" + what + "\" can be read, not written");
        LoadContext ctx;
        ctx.file = what;
        // Only "position" and "active" are writable in kBuiltIns, so the else branch is "active".
        // Another writable built-in would need a branch of its own here.
        if (std::string(builtIn->name) == "position") {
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
    // A field gets the resources and the scene as well, which the plain values above do without,
    // so that its value can be resolved against them.
    LoadContext ctx;
    ctx.resources = &engine.resources();
    ctx.scene = engine.scene();
    // Naming the value as the file makes a decoding error say what was being written. It also
    // differs from the scenario's file name, which is how BeforeFrame knows it has to add the
    // step.
    ctx.file = what;
    FindFieldOf(engine, what).Read(value, ctx);
}

bool TapButton(Engine& engine, const std::string& path, Vec2 screenPixels) {
    Scene* scene = engine.scene();
    Object* o = scene ? scene->Find(path) : nullptr;
    if (!o) Bad("", "", "no object \"" + path + "\" to tap");
    UIButton* button = o->GetComponent<UIButton>();
    if (!button) Bad("", "", "\"" + path + "\" is not a button (it has no UIButton)");
    const UIScreen screen = UIScreen::Of(screenPixels);
    // Hidden: nothing of it is on the screen to touch.
    const auto element = ElementOf(*scene, *o, screen);
    // A button that is not laid out is an answer and not an error: false is returned and no touch
    // is sent. Only a missing object or a missing UIButton throws.
    if (!element) return false;
    // The finger lands on the middle of it; whatever is on top there takes the touch.
    const Vec2 at = element->rect.center();
    // Must be worked out before the touch is sent, because the click may destroy the scene and the
    // button with it. Afterwards only this bool is used.
    const bool reaches = UIHitTest(*scene, at, screen).button == button;
    // Down and Up happen within this call on a local UIPointers, so a tap leaves no finger behind
    // for a drag to run into. Up is sent only when Down reports true.
    UIPointers finger;
    // The click may end this scene (a menu's restart): nothing of it is touched after Up.
    if (finger.Down(*scene, 0, at, screen)) finger.Up(*scene, 0, at, screen);
    return reaches;
}

namespace {

std::vector<KeyCode> Keys(const Json& list, const std::string& file, const std::string& path) {
    if (!list.is_array()) Bad(file, path, "expected an array of key names");
    std::vector<KeyCode> keys;
    for (const auto& k : list) {
        std::optional<KeyCode> code;
        if (k.is_string()) code = KeyCodeFromName(k.get<std::string>());
        // A digit may be written as a number: 5 becomes "5" and is looked up like any other name.
        // Other JSON types leave `code` empty and are reported as unknown.
        if (k.is_number_integer()) code = KeyCodeFromName(std::to_string(k.get<int>()));
        if (!code) Bad(file, path, "unknown key " + k.dump());
        keys.push_back(*code);
    }
    return keys;
}

// Makes one object in a fixed order: instantiate, rename, enemy setup, fields, activate. Each
// stage builds on the one before, and the scene must already be started.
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
    // The rename has to come before the fields, which find the object again through its name.
    if (entry.contains("name")) o->SetName(entry["name"].get<std::string>());
    // An enemy is handed to the manager before the fields are written, so the values in the
    // scenario are applied on top of that setup. Without a manager in the scene this is skipped.
    if (auto* enemy = o->GetComponent<EnemyControl>())
        if (auto* manager = engine.scene()->FindComponent<GamePlayManager>(true)) manager->SetUpSpawnedEnemy(enemy);
    if (entry.contains("fields")) {
        if (!entry["fields"].is_object()) Bad(file, path + "/fields", "expected an object of \"Component.field\": value");
        for (auto f = entry["fields"].begin(); f != entry["fields"].end(); ++f) {
            try {
                // The key "Health.value" on an object named Bob becomes "Bob/Health.value", the
                // same form a "set" step uses.
                WriteValue(engine, o->name() + "/" + f.key(), *f);
            } catch (const ContentError& e) {
                // The thrown error knows only the value's name; here it gains the scenario file
                // and the path of the entry, such as "/spawn/0/fields/Health.value".
                Bad(file, path + "/fields/" + f.key(), e.message());
            }
        }
    }
    // Activation comes last, so an object whose template starts inactive wakes with its name,
    // position and fields in place.
    o->SetActive(true);
}

}  // namespace

// Checks as much as it can without an engine, so that a badly shaped file fails before anything is
// started. Names of objects, fields, templates and keys are resolved only while playing. Unknown
// top-level keys are errors, which catches misspellings that would otherwise be ignored.
Scenario Scenario::Load(const std::string& file, const Options& options) {
    Scenario sc;
    sc.file_ = file;
    const Json scenario = Resources::ParseFile(file, file);
    if (!scenario.is_object()) Bad(file, "", "a scenario must be an object");
    static const std::set<std::string> kKeys{"scene", "level", "difficulty", "seed", "frames", "spawn", "steps",
                                             "comment", "fighter", "bot", "screen", "saved", "plain"};
    for (auto it = scenario.begin(); it != scenario.end(); ++it)
        if (!kKeys.contains(it.key())) Bad(file, "/" + it.key(), "unknown key \"" + it.key() + "\"");
    // A missing key gives the default, but one of the wrong type throws. A value written 1.0 is
    // refused as well, because JSON parsing keeps it as a floating-point number.
    auto number = [&](const char* key, long long def) -> long long {
        if (!scenario.contains(key)) return def;
        if (!scenario[key].is_number_integer()) Bad(file, std::string("/") + key, "expected an integer");
        return scenario[key].get<long long>();
    };
    LevelRequest& request = sc.request_;
    if (scenario.contains("scene") && !scenario["scene"].is_string()) Bad(file, "/scene", "expected a scene's name");
    request.scene = scenario.value("scene", std::string("Level"));
    // The two level scenes are built for the level; any other scene loads as it is.
    sc.levelScene_ = request.scene == "Level" || request.scene == "TestStage";
    request.level = static_cast<int>(number("level", 1));
    request.difficulty = static_cast<int>(number("difficulty", 0));
    if (request.difficulty < 0 || request.difficulty > 3) Bad(file, "/difficulty", "difficulty must be 0 to 3");
    if (request.level < 1) Bad(file, "/level", "level must be 1 or more");
    if (scenario.contains("fighter")) {
        if (!scenario["fighter"].is_string()) Bad(file, "/fighter", "expected a fighter template path");
        request.fighter = scenario["fighter"].get<std::string>();
    }
    // Records whether a key was written at all, since the request holds a default either way.
    // Begin needs this to tell "level": 1 from no level when it starts a scene other than the two
    // level scenes.
    sc.givesLevel_ = scenario.contains("level");
    sc.givesDifficulty_ = scenario.contains("difficulty");
    sc.givesFighter_ = scenario.contains("fighter");
    // The saved data the run starts from: key -> int, per store.
    auto storedInts = [&](const char* key) {
        std::vector<std::pair<std::string, int>> values;
        if (!scenario.contains(key)) return values;
        const Json& object = scenario[key];
        const std::string at = std::string("/") + key;
        if (!object.is_object()) Bad(file, at, "expected an object of key: integer");
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key().empty()) Bad(file, at, "a key must not be empty");
            // The comparison is made in 64 bits before narrowing: 2147483647 passes and 2147483648
            // is refused. The type test comes first, so the value is read as a number only when it
            // is one.
            const bool fits = it->is_number_integer() && it->get<long long>() >= std::numeric_limits<int>::min() &&
                              it->get<long long>() <= std::numeric_limits<int>::max();
            if (!fits) Bad(file, at + "/" + it.key(), "expected an integer that fits 32 bits");
            values.emplace_back(it.key(), it->get<int>());
        }
        return values;
    };
    sc.saved_ = storedInts("saved");
    sc.plain_ = storedInts("plain");
    // With a seed on the command line the file's own is not even checked. A negative seed wraps
    // around, so -1 becomes 18446744073709551615.
    sc.seed = options.seedGiven ? options.seed : static_cast<std::uint64_t>(number("seed", 1));
    // Zero or less is accepted: the runner then still calls Begin but plays no frame.
    sc.frames = number("frames", 60);
    // The screen taps land on and UI rectangles are laid out for.
    if (scenario.contains("screen")) {
        const Json& size = scenario["screen"];
        if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() ||
            size[0].get<double>() < 1.0 || size[1].get<double>() < 1.0)
            Bad(file, "/screen", "expected [width, height] in pixels, each 1 or more");
        sc.screen_ = Vec2(size[0].get<float>(), size[1].get<float>());
    }
    if (scenario.contains("spawn")) {
        sc.spawn_ = scenario["spawn"];
        // Only the outer array is checked now; the entries are checked by Spawn when Begin makes
        // the objects.
        if (!sc.spawn_.is_array()) Bad(file, "/spawn", "expected an array");
    }

    // Steps by frame, in file order within a frame.
    if (scenario.contains("steps")) {
        const Json& list = scenario["steps"];
        if (!list.is_array()) Bad(file, "/steps", "expected an array of steps");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "/steps/" + std::to_string(i);
            if (!list[i].is_object() || !list[i].contains("frame") || !list[i]["frame"].is_number_integer())
                Bad(file, at, "a step needs an integer \"frame\"");
            static const std::set<std::string> kStepKeys{"frame", "set", "tap", "drag", "axis", "press", "hold",
                                                         "release", "probe", "read", "comment"};
            for (auto it = list[i].begin(); it != list[i].end(); ++it)
                if (!kStepKeys.contains(it.key())) Bad(file, at + "/" + it.key(), "unknown key \"" + it.key() + "\"");
            // The two must come together or not at all, which the comparison of the two flags
            // states. AfterFrame depends on it when it takes "read" from every step that has a
            // "probe".
            if (list[i].contains("probe") != list[i].contains("read"))
                Bad(file, at, "a probe needs both \"probe\" and \"read\"");
            // Only the shape now: what a path names is looked up when the tap happens.
            if (list[i].contains("tap")) {
                const Json& tap = list[i]["tap"];
                const auto isPath = [](const Json& p) { return p.is_string(); };
                // An empty list passes, since all_of holds for no elements, and such a step taps
                // nothing.
                const bool paths = tap.is_string() || (tap.is_array() && std::all_of(tap.begin(), tap.end(), isPath));
                if (!paths) Bad(file, at + "/tap", "expected a button's object path or a list of them");
            }
            // A drag is spread out into finger events right here, so playback handles events by
            // frame and does not look at "drag" again.
            if (list[i].contains("drag")) sc.AddDrag(list[i]["drag"], list[i]["frame"].get<int>(), file, at + "/drag");
            // Steps stay in file order and are not sorted by frame, because playback picks out the
            // matching ones each time. A step on a frame outside 1 to `frames` is loaded but not
            // played by the runner.
            sc.steps_.push_back({list[i]["frame"].get<int>(), i, list[i]});
        }
    }
    // Stable: the events of one frame keep the order of their steps.
    std::stable_sort(sc.fingers_.begin(), sc.fingers_.end(),
                     [](const FingerEvent& a, const FingerEvent& b) { return a.frame < b.frame; });
    return sc;
}

void Scenario::Begin(Engine& engine) const {
    // Asked before anything is written, so a wrong scene name leaves the stores untouched.
    if (const std::string problem = MissingSceneProblem(engine.resources(), request_.scene); !problem.empty())
        Bad(file_, "/scene", problem);
    {
        DataFunctions::Batch batch;  // one save of each store
        // The stores are filled, and the batch closed by the end of this block, before the scene
        // starts, so whatever reads them at startup finds the scenario's values.
        for (const auto& [key, value] : saved_) DataFunctions::SaveData(key, ProtectedInt(value));
        for (const auto& [key, value] : plain_) DataFunctions::SavePlainData(key, value);
    }
    if (levelScene_) {
        StartLevel(engine, request_);
    } else {
        SceneRequest start;
        start.scene = request_.scene;
        // Only what the file spelled out is passed on; anything else keeps the default of
        // SceneRequest.
        if (givesLevel_) start.level = request_.level;
        if (givesDifficulty_) start.difficulty = request_.difficulty;
        if (givesFighter_) start.fighter = request_.fighter;
        StartScene(engine, start);
    }
    // Entries are made in file order once the scene exists, so a later one may refer to an object
    // made by an earlier one.
    for (std::size_t i = 0; i < spawn_.size(); ++i) Spawn(engine, spawn_[i], file_, "/spawn/" + std::to_string(i));
}

// Turns one drag into k + 2 events: a Down, k Moves and an Up. A drag of 4 frames from (0, 0) to
// (100, 0) at frame 10 goes down at 10, moves to x = 25, 50, 75 and 100 at frames 11 to 14, and
// lifts at 14.
void Scenario::AddDrag(const Json& drag, int frame, const std::string& file, const std::string& at) {
    static const std::set<std::string> kDragKeys{"from", "to", "frames"};
    if (!drag.is_object()) Bad(file, at, "expected {\"from\": [x, y], \"to\": [x, y], \"frames\": k}");
    for (auto it = drag.begin(); it != drag.end(); ++it)
        if (!kDragKeys.contains(it.key())) Bad(file, at + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    const auto point = [&](const char* key) {
        const Json* p = drag.contains(key) ? &drag[key] : nullptr;
        if (!p || !p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number())
            Bad(file, at + "/" + key, "expected [x, y] in reference pixels");
        return Vec2((*p)[0].get<float>(), (*p)[1].get<float>());
    };
    const Vec2 from = point("from"), to = point("to");
    const Json frames = drag.value("frames", Json(1));
    // The upper bound also limits how many Move events a single step can add.
    if (!frames.is_number_integer() || frames.get<long long>() < 1 || frames.get<long long>() > 100000)
        Bad(file, at + "/frames", "expected a whole number of frames, 1 or more");
    const long long k = frames.get<long long>();
    // Each drag is a finger of its own, apart from the mouse's and a tap's 0.
    const int pointer = 1000 + static_cast<int>(fingers_.size());
    // The pointer number is the event count when the drag begins plus 1000. Each drag adds at
    // least three events, so numbers do not repeat: after a first drag of one frame on 1000, the
    // next gets 1003.
    fingers_.push_back({frame, pointer, FingerEvent::Down, from});
    for (long long i = 1; i <= k; ++i)
        fingers_.push_back({frame + i, pointer, FingerEvent::Move, from + (to - from) * (static_cast<float>(i) / k)});
    // Shares its frame with the last Move and is pushed after it. The stable sort in Load keeps
    // that order, so the finger arrives at `to` before it lifts.
    fingers_.push_back({frame + k, pointer, FingerEvent::Up, to});
}

void Scenario::Touch(Engine& engine, const FingerEvent& e) {
    Scene* scene = engine.scene();
    // Without a scene the event is dropped. The scene is fetched anew for every event, as a tap or
    // an earlier finger may have replaced it.
    if (!scene) return;
    const UIScreen screen = UIScreen::Of(screen_);
    // Drag points are in reference pixels while the UI wants screen pixels: at scale 2, (100, 50)
    // touches (200, 100).
    const Vec2 at = e.point * screen.scale;
    switch (e.kind) {
        case FingerEvent::Down: pointers_.Down(*scene, e.pointer, at, screen); break;
        case FingerEvent::Move: pointers_.Move(*scene, e.pointer, at, screen); break;
        case FingerEvent::Up: pointers_.Up(*scene, e.pointer, at, screen); break;
    }
}

// Within one step the order is fixed: set, tap, axis, press, hold, release, whatever order the
// file lists them in. A tap therefore already sees the values set by its own step. Steps sharing a
// frame run in file order, and the drag events come after all of them.
void Scenario::BeforeFrame(Engine& engine, long long frame) {
    const std::string& file = file_;
    for (const Step& s : steps_) {
        if (s.frame != frame) continue;
        const std::string at = "/steps/" + std::to_string(s.index);
        try {
            if (s.body.contains("set")) {
                if (!s.body["set"].is_object()) Bad(file, at + "/set", "expected an object");
                for (auto f = s.body["set"].begin(); f != s.body["set"].end(); ++f) WriteValue(engine, f.key(), *f);
            }
            if (s.body.contains("tap")) {
                const Json& tap = s.body["tap"];
                // A single path is wrapped into a list so that one loop serves both forms; the
                // error path below adds an index only when the file really had a list.
                const Json list = tap.is_string() ? Json::array({tap}) : tap;
                for (std::size_t t = 0; t < list.size(); ++t) {
                    const std::string button = list[t].get<std::string>();
                    try {
                        const bool reaches = TapButton(engine, button, screen_);
                        // A tap that misses is only logged and the run goes on, so a scenario can
                        // check that a covered button does not react.
                        if (!reaches)
                            Log::Info("frame " + std::to_string(frame) + ": the tap on " + button +
                                      " does not reach it (hidden, covered or not interactable)");
                    } catch (const ContentError& e) {
                        Bad(file, at + "/tap" + (tap.is_string() ? "" : "/" + std::to_string(t)), e.message());
                    }
                }
            }
            if (s.body.contains("axis")) {
                for (auto a = s.body["axis"].begin(); a != s.body["axis"].end(); ++a) {
                    if (!a->is_number()) Bad(file, at + "/axis/" + a.key(), "expected a number");
                    engine.input().SetAxis(a.key(), a->get<float>());
                }
            }
            if (s.body.contains("press"))
                for (KeyCode k : Keys(s.body["press"], file, at + "/press")) engine.input().Tap(k);
            // A held key is set down here and set up again only by a "release" step, while "press"
            // goes through the input's Tap.
            if (s.body.contains("hold"))
                for (KeyCode k : Keys(s.body["hold"], file, at + "/hold")) engine.input().SetKey(k, true);
            if (s.body.contains("release"))
                for (KeyCode k : Keys(s.body["release"], file, at + "/release")) engine.input().SetKey(k, false);
        } catch (const ContentError& e) {
            // An error that already names the scenario carries an exact path and passes unchanged.
            // One from WriteValue names no file or the value written, so it is thrown again with
            // the step's position.
            if (e.file() == file) throw;
            Bad(file, at, e.message());
        }
    }
    // The drags' fingers, after the frame's taps and controls.
    for (const FingerEvent& e : fingers_)
        if (e.frame == frame) Touch(engine, e);
}

// Reads after the engine has run the frame, so a probe sees the effect of the steps BeforeFrame
// applied for the same frame number.
void Scenario::AfterFrame(Engine& engine, long long frame, std::ostream& out) const {
    for (const Step& s : steps_) {
        if (s.frame != frame || !s.body.contains("probe")) continue;
        const std::string at = "/steps/" + std::to_string(s.index);
        Json values = Json::object();
        const Json& reads = s.body["read"];
        if (!reads.is_array()) Bad(file_, at + "/read", "expected an array of names");
        for (const auto& r : reads) {
            if (!r.is_string()) Bad(file_, at + "/read", "expected names");
            try {
                // Results are keyed by the name as written, so a name listed twice shows up once.
                // A failing read throws before this probe's line is printed.
                values[r.get<std::string>()] = ReadValue(engine, r.get<std::string>(), screen_);
            } catch (const ContentError& e) {
                Bad(file_, at + "/read", e.message());
            }
        }
        Json line = {{"probe", s.body["probe"]}, {"frame", frame}, {"values", values}};
        // The flush puts each line out at once, so probes already read are not held back if a
        // later frame fails.
        out << line.dump() << std::endl;
    }
}

// Gives back an exit code and does not let a ContentError out, whether it came from loading, the
// setup or a frame.
int ScenarioRunner::Run(std::ostream& out) {
    Log::SetVerbose(options_.verbose);
    try {
        Scenario scenario = Scenario::Load(options_.scenario, options_);
        // Scenarios never touch the player's saves unless a folder is given.
        std::optional<ScratchSaveFolder> scratch;
        std::filesystem::path saveDir = options_.saveDir;
        // The scratch folder is declared outside the block that holds the engine and the saves, so
        // both are gone before the folder object is destroyed.
        if (saveDir.empty()) {
            // An empty path is how the folder reports that it could not be made; the run stops
            // here, before an engine exists.
            if (scratch.emplace("scenario").path().empty()) {
                Log::Error("cannot make a save folder for the scenario in " +
                           std::filesystem::temp_directory_path().string());
                return kExitSave;
            }
            saveDir = scratch->path();
        }
        {
            Engine engine(Resources::FindRoot(options_.assetsDir, options_.programPath), scenario.seed);
            // Opened before Begin, which writes the starting values, and declared after the
            // engine, so it is destroyed first.
            SaveData saves(saveDir);
            engine.bindings().Load(saves.plain());
            scenario.Begin(engine);
            // Frames count from 1: with `frames` at 60 the last one played is 60, and a step on
            // frame 0 is not reached.
            for (long long frame = 1; frame <= scenario.frames; ++frame) {
                scenario.BeforeFrame(engine, frame);
                engine.Frame(options_.frameTime);
                // A failure inside the frame ends the run before that frame's probes are read, so
                // they do not print values from a broken state.
                if (!engine.failure().empty()) {
                    Log::Error(engine.failure());
                    return kExitContent;
                }
                scenario.AfterFrame(engine, frame, out);
            }
        }
        return kExitOk;
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return kExitContent;
    }
}

}  // namespace pulp
