// Templates and fields: loading, references, overrides and content errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "MemoryFileSystem.h"
#include "TestScene.h"

namespace pulp::test {

// Content files spell a mood with the names given to PULP_ENUM_NAMES, which stand in the order of
// the enumerators. The BadEnum case looks for all three in that order in its message, so a renamed
// or reordered mood must be changed there as well.
enum class Mood { Calm, Angry, Furious };
}  // namespace pulp::test
PULP_ENUM_NAMES(pulp::test::Mood, "Calm", "Angry", "Furious");

namespace pulp::test {
namespace {

// A plain struct rather than a component. It is used in two places: as an element of the shared
// MoveSet and as a value inside Brawler, where a dotted path such as "_current.reach" can step
// into it.
struct Move {
    std::string clip;
    float speed = 1.0f;
    Vec2 reach{0.0f};
    // Pairs a key with a reference to the member, so the same listing serves for filling the
    // struct from content and for reading a field back out by name.
    void VisitFields(FieldVisitor& v) {
        v("clip", clip);
        v("speed", speed);
        v("reach", reach);
    }
};

// A shared data asset: two users of the same path see one object.
struct MoveSet {
    bool combo = false;
    std::vector<Move> moves;
    void VisitFields(FieldVisitor& v) {
        v("combo", combo);
        v("moves", moves);
    }
};

// Carries one field of each kind the loader is tried on: numbers, text, an enum, an object,
// another component, a shared asset, a template and a nested struct. The tests compare against the
// defaults below, so changing one can change what a test proves.
class Brawler : public Component {
    PULP_COMPONENT(Brawler)
public:
    // The strings are the keys used in the JSON and in the paths of the error cases: "_sped" fails
    // as unknown because no entry here has that name. handAtCreate is left out on purpose of the
    // test, so content cannot set it and only OnCreate can.
    void VisitFields(FieldVisitor& v) override {
        v("_speed", speed);
        v("_lives", lives);
        v("_name", name);
        v("_mood", mood);
        v("_hand", hand);
        v("_partner", partner);
        v("_moves", moves);
        v("_effect", effect);
        v("_current", current);
    }
    // Takes a snapshot of the reference at the moment the hook runs. Had the hook run before
    // references were resolved, the snapshot would stay null even though hand is filled in later,
    // and the tree test would notice.
    void OnCreate() override { handAtCreate = hand; }
    // Differs from the 3.5 the template gives, so a field that was skipped while loading would
    // show up as 2.5.
    float speed = 2.5f;
    int lives = 3;
    std::string name;
    Mood mood = Mood::Calm;
    Object* hand = nullptr;
    Object* handAtCreate = nullptr;
    Brawler* partner = nullptr;
    Asset<MoveSet> moves;
    TemplateRef effect;
    Move current;
};
// Ties the name "Brawler", as written under "type" in a template, to this class. The UnknownType
// case uses the misspelling "Brawlr", which has no such registration.
PULP_REGISTER_COMPONENT(Brawler);

// GoogleTest builds a new fixture for each test, so each one starts with its own engine and an
// empty-handed scene called "test" over the on-disk test assets.
class TemplateTest : public EngineTest {};

TEST_F(TemplateTest, BuildsTheTreeWithFieldsReferencesAndAssets) {
    Object* root = scene().Instantiate("t/Brawler", Vec3(1, 0, 2), QuatFromEuler({0, 180, 0}));
    // Fatal checks are used where the following lines dereference the pointer; the plain EXPECT
    // lines after them let the remaining mismatches be reported in one run.
    ASSERT_NE(root, nullptr);
    auto* b = root->GetComponent<Brawler>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(root->layer(), NameToLayer("Enemy"));
    EXPECT_FLOAT_EQ(b->speed, 3.5f);
    EXPECT_EQ(b->lives, 3);  // not in the file: the default stays
    EXPECT_EQ(b->mood, Mood::Angry);
    // References resolve before any hook runs.
    EXPECT_EQ(b->handAtCreate, root->Find("Model/HandR/Holder"));
    // The field is declared as a Brawler pointer, so the reference has to end at the component on
    // Buddy and not at the Buddy object itself.
    EXPECT_EQ(b->partner, root->Find("Buddy")->GetComponent<Brawler>());
    ASSERT_TRUE(b->moves);
    EXPECT_EQ(b->moves->moves.size(), 2u);
    EXPECT_EQ(b->moves->moves[1].reach, Vec2(1.2f, 0.4f));
    EXPECT_TRUE(b->effect);
    EXPECT_EQ(b->current.clip, "clips/Jab");
    EXPECT_NEAR(root->position().z, 2.0f, 1e-6f);
    EXPECT_NEAR(root->eulerAngles().y, 180.0f, 1e-3f);
    // The nested template instance got its overrides on top of its own values.
    auto* buddy = root->Find("Buddy")->GetComponent<Brawler>();
    EXPECT_EQ(buddy->name, "Pal");
    EXPECT_FLOAT_EQ(buddy->speed, 9.0f);
    EXPECT_EQ(buddy->hand, root->Find("Buddy/Fist"));  // its own paths start at its own root
    // Compares the two handles rather than the contents: the nested template names the same asset
    // path, and loading it twice into separate objects would break the sharing.
    EXPECT_EQ(buddy->moves, b->moves);                  // one shared asset
}

TEST_F(TemplateTest, FieldsReadAndWriteByNameForReadOuts) {
    Object* root = scene().Instantiate("t/Brawler", Vec3(0), kIdentityRotation);
    auto* b = root->GetComponent<Brawler>();
    // The result tests false when the path leads nowhere; otherwise it stays tied to the live
    // component, so reading through it changes b directly.
    auto mood = FindFieldPath(*b, "_mood");
    ASSERT_TRUE(mood);
    // Read and Write are named from the field's side of the JSON: Write produces the current value
    // as JSON, and Read takes JSON and stores it in the field.
    EXPECT_EQ(mood->Write(), "Angry");
    LoadContext ctx;
    mood->Read(Json("Furious"), ctx);
    EXPECT_EQ(b->mood, Mood::Furious);
    auto reach = FindFieldPath(*b, "_current.reach");
    ASSERT_TRUE(reach);
    // 0.5 and 0.25 are exact in binary, so the float fields compare equal to the parsed doubles. A
    // value such as 1.2 would differ after the float is widened to a double.
    EXPECT_EQ(reach->Write(), Json::parse("[0.5, 0.25]"));
    EXPECT_FALSE(FindFieldPath(*b, "_current.nope"));
    // An object is written as its full path, starting with the root's own name, while Find on the
    // root takes the path below it, "Model/HandR/Holder".
    EXPECT_EQ(FindFieldPath(*b, "_hand")->Write(), "Brawler/Model/HandR/Holder");
}

// One row of the error table: what to instantiate and what the resulting ContentError has to say.
struct BadCase {
    const char* templatePath;
    const char* file;      // named in the error
    const char* jsonPath;  // named in the error ("" when the file itself is bad)
    const char* words;     // part of the message
};

// WithParamInterface runs the test body once for each BadCase, each time on a fresh engine, so one
// failed load cannot influence the next row.
class TemplateErrorTest : public EngineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrorTest, NamesTheFileThePathAndTheProblemAndLeavesNothingBehind) {
    const BadCase& c = GetParam();
    // Counted before the attempt and compared after it, because an error may surface deep in the
    // tree, when the parents of the faulty object have already been created.
    const auto before = scene().AllObjects().size();
    try {
        scene().Instantiate(c.templatePath, Vec3(0), kIdentityRotation);
        // FAIL records the failure and returns from the test, so it is not mistaken for the
        // ContentError caught below. An exception of another type passes the handler and
        // GoogleTest reports it as a failure.
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), c.file) << e.what();
        // The path steps through the JSON by key and zero-based index:
        // "/children/0/components/0/_speed" is the _speed field of the first component of the
        // first child.
        EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene().AllObjects().size(), before);
    Frames(1);  // nothing half-built runs
}

// A reference that cannot be followed is reported at the field that holds it, as in
// MissingTemplate and MissingAsset, whereas a missing top-level template has no referring field
// and so an empty path. The out-of-range integer 2147483648 is one more than a 32-bit int can hold
// (2147483647), and the same field is tried again with the number in another form.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(BadCase{"t/bad/Malformed", "t/bad/Malformed", "", "malformed JSON"},
                      BadCase{"t/bad/Truncated", "t/bad/Truncated", "", "malformed JSON"},
                      BadCase{"t/bad/UnknownField", "t/bad/UnknownField", "/components/0/_sped", "unknown field"},
                      BadCase{"t/bad/WrongType", "t/bad/WrongType", "/children/0/components/0/_speed",
                              "expected a number"},
                      BadCase{"t/bad/BadEnum", "t/bad/BadEnum", "/components/0/_mood", "Calm Angry Furious"},
                      BadCase{"t/bad/UnknownType", "t/bad/UnknownType", "/components/0", "Brawlr"},
                      BadCase{"t/bad/MissingChild", "t/bad/MissingChild", "/components/0/_hand", "Model/Nope"},
                      BadCase{"t/bad/MissingTemplate", "t/bad/MissingTemplate", "/children/0/template",
                              "t/NoSuchThing"},
                      BadCase{"t/bad/MissingAsset", "t/bad/MissingAsset", "/components/0/_moves", "file not found"},
                      BadCase{"t/bad/SelfNesting", "t/bad/SelfNesting", "", "nest too deeply"},
                      // Too large for a double: the library reports it as out of range, not as a syntax error.
                      BadCase{"t/bad/NumberTooLarge", "t/bad/NumberTooLarge", "",
                              "line 3, column 52: number overflow parsing '1e999'"},
                      BadCase{"t/bad/IntOutOfRange", "t/bad/IntOutOfRange", "/components/0/_lives",
                              "2147483648 is out of range"},
                      BadCase{"t/bad/IntOutOfRangeAsFloat", "t/bad/IntOutOfRangeAsFloat", "/components/0/_lives",
                              "out of range"},
                      BadCase{"t/bad/FloatOutOfRange", "t/bad/FloatOutOfRange", "/children/0/components/0/_speed",
                              "out of range for a float"},
                      BadCase{"t/NoSuchThing", "t/NoSuchThing", "", "file not found"},
                      BadCase{"../secrets", "../secrets", "", "not a resource path"}));

TEST_F(TemplateTest, ScenesLoadByNameAndReplaceTheOldScene) {
    scene().CreateObject("Leftover");
    // The load swaps in another Scene before it returns. The lines below ask the engine for its
    // scene again for that reason; a Scene or Object pointer taken earlier must not be used after
    // this call.
    engine.LoadScene("Arena");
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name(), "Arena");
    EXPECT_EQ(engine.scene()->Find("Leftover"), nullptr);
    auto* b = engine.scene()->Find("Hero")->GetComponent<Brawler>();
    // In a scene file a reference may lead from one named object to a component of another, here
    // from Hero to Rival.
    EXPECT_EQ(b->partner, engine.scene()->Find("Rival")->GetComponent<Brawler>());
    // A bad scene leaves the running one alone.
    EXPECT_THROW(engine.LoadScene("BadArena"), ContentError);
    EXPECT_EQ(engine.scene()->name(), "Arena");
}

// Ticks until the load is done; a load takes one slice per tick, so a few do.
int RunUntilDone(Engine& engine, const SceneLoad& load) {
    int ticks = 0;
    // The cap keeps a load that hangs from looping for ever: it then returns 100, which is why the
    // caller checks for less than 100. A load that is already done returns 0 without a tick.
    for (; !load.isDone && ticks < 100; ++ticks) engine.Frame(kFrame);
    return ticks;
}

TEST_F(TemplateTest, BackgroundLoadsReportCompletion) {
    scene().CreateObject("StillRunning");
    // The returned handle is updated while the engine ticks, so the test keeps it and reads
    // isDone, progress and failed from it between frames.
    auto load = engine.LoadSceneAsync("Arena");
    EXPECT_FALSE(load->isDone);  // never finished within the call
    engine.Frame(kFrame);
    EXPECT_FALSE(load->isDone) << "the first tick only reads the scene file";
    EXPECT_NE(engine.scene()->Find("StillRunning"), nullptr) << "the old scene runs while the new one loads";
    EXPECT_GT(load->progress, 0.0f);
    EXPECT_LT(RunUntilDone(engine, *load), 100);
    ASSERT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(engine.scene()->name(), "Arena");
    // Unlike LoadScene, which throws, a background load reports a missing scene through the
    // handle's failed flag, and the scene that was running stays in place.
    auto bad = engine.LoadSceneAsync("NoSuchScene");
    RunUntilDone(engine, *bad);
    EXPECT_TRUE(bad->failed);
    EXPECT_EQ(engine.scene()->name(), "Arena");
}

// Nesting thousands deep, in objects or in any value, is refused before any
// recursion over it can exhaust the stack; nesting within the object limit but
// spread over templates counts the templates and the children together.
TEST(DeepNesting, IsAContentErrorAtAnyDepth) {
    // The order of these locals matters. They are destroyed in reverse, so the engine declared
    // further down goes first, then the file service is put back, and the memory holding the
    // content goes last.
    MemoryFileSystem memory;
    UseFiles use(memory);
    const std::filesystem::path root = "/pulp-in-memory/assets";
    memory.CopyFromDisk(PULP_TEST_DATA "/assets", root);
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // Builds an object with the given number of child levels around the leaf: children(2, "{}") is
    // {"children": [{"children": [{}]}]}. Each level adds two nested values, the object and its
    // array.
    auto children = [&](int depth, const std::string& leaf) {
        return repeat(R"({"children": [)", depth) + leaf + repeat("]}", depth);
    };
    memory.Add(root / "deep/Children.json", children(20000, "{}"));
    memory.Add(root / "deep/Arrays.json", R"({"components": [{"type": "Brawler", "_name": )" + repeat("[", 20000) +
                                              repeat("]", 20000) + "}]}");
    // A hundred levels make 201 nested values, which stays under the limit of 256. The file
    // therefore passes the check on values and is stopped by the separate limit on objects.
    memory.Add(root / "deep/HundredChildren.json", children(100, "{}"));
    // 40 levels of children, then a template of 40 more: each alone is fine.
    memory.Add(root / "deep/Forty.json", children(40, "{}"));
    // Neither file is too deep by itself. The count carries on from the outer children into the
    // template, so the limit is crossed while inside deep/Forty, and that is the file the error
    // names.
    memory.Add(root / "deep/FortyThenForty.json", children(40, R"({"template": "deep/Forty"})"));
    const struct {
        const char* path;
        const char* file;  // where the limit is crossed
        const char* words;
    } cases[] = {{"deep/Children", "deep/Children", "values nest more than 256 deep"},
                 {"deep/Arrays", "deep/Arrays", "values nest more than 256 deep"},
                 {"deep/HundredChildren", "deep/HundredChildren", "objects and templates nest too deeply"},
                 {"deep/FortyThenForty", "deep/Forty", "objects and templates nest too deeply"}};
    Engine engine(root);
    engine.NewScene("test");
    // Shows that forty levels alone are accepted; without this, the last case could fail for
    // Forty's own depth and prove nothing about adding the two together.
    EXPECT_NE(engine.scene()->Instantiate("deep/Forty", Vec3(0), kIdentityRotation), nullptr);
    // Taken after the successful load above, whose objects remain in the scene and belong to the
    // count.
    const auto before = engine.scene()->AllObjects().size();
    for (const auto& c : cases) {
        try {
            engine.scene()->Instantiate(c.path, Vec3(0), kIdentityRotation);
            // ADD_FAILURE does not return, so the remaining cases still run and the object count
            // below is still compared.
            ADD_FAILURE() << c.path << ": expected a content error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.file) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
        EXPECT_EQ(engine.scene()->AllObjects().size(), before) << c.path;
    }
}

// Content held only in memory loads the same: templates with their nested
// templates and shared assets, scenes, background loads on the loader thread
// and the errors of a missing or unreadable file.
TEST(ContentThroughTheFileService, LoadsEverythingFromTheInstalledService) {
    MemoryFileSystem memory;
    // Installed before the engine is created, so what the engine reads goes to memory from the
    // start.
    UseFiles use(memory);
    const std::filesystem::path root = "/pulp-in-memory/assets";
    memory.CopyFromDisk(PULP_TEST_DATA "/assets", root);
    // A folder with a name that a template file would have. Exists must answer no for it, and
    // loading it must give a different message from that of a missing file.
    memory.AddFolder(root / "t" / "Folder.json");
    Engine engine(root);
    engine.NewScene("test");

    EXPECT_TRUE(engine.resources().Exists("t/Brawler"));
    EXPECT_FALSE(engine.resources().Exists("t/Folder"));
    Object* brawler = engine.scene()->Instantiate("t/Brawler", Vec3(0), kIdentityRotation);
    auto* b = brawler->GetComponent<Brawler>();
    ASSERT_TRUE(b->moves);
    EXPECT_EQ(b->moves->moves.size(), 2u);
    EXPECT_EQ(brawler->Find("Buddy")->GetComponent<Brawler>()->name, "Pal");

    auto load = engine.LoadSceneAsync("Arena");
    RunUntilDone(engine, *load);
    EXPECT_FALSE(load->failed) << load->error;
    EXPECT_EQ(engine.scene()->name(), "Arena");
    engine.LoadScene("PropStage");
    EXPECT_EQ(engine.scene()->name(), "PropStage");

    // Only the first entry spells out std::pair: the element type is deduced from it, and the
    // braces of the second entry convert to that type.
    for (const auto& [path, words] :
         {std::pair{"t/NoSuchThing", "file not found"}, {"t/Folder", "not a regular file"}}) {
        try {
            engine.resources().LoadJson(path);
            ADD_FAILURE() << path << ": expected a content error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
    // std::filesystem asks the real disk and goes round the installed service, so this shows that
    // the content came from memory and that no folder of that name was made on disk.
    EXPECT_FALSE(std::filesystem::exists(root.parent_path()));
}

}  // namespace
}  // namespace pulp::test
