/*
 * Checks that JSON templates and scenes build the objects they describe, that clones of live
 * objects stand on their own, and that broken text is reported by place and leaves no objects
 * behind. The components at the top list their fields through Reflect, and the fixture registers
 * them under the type names the JSON uses. Template tests go from text through Parse to
 * Instantiate, clone tests hand a live object to Instantiate and compare references by address,
 * and scene tests load into the harness's scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/data/EnumRange.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "support/Harness.h"

namespace {

enum class Mood { Calm = 0, Hungry = 1, Full = 2 };

}  // namespace

// The bounds are inclusive, so 0 to 2 load while -1 and 3 are refused with this range in the
// message. The specialization has to stand outside the unnamed namespace, and before anything uses
// the range of Mood.
template <>
struct engine::EnumRange<Mood> {
    static constexpr Mood kFirst = Mood::Calm, kLast = Mood::Full;
};

namespace {

class Core : public engine::Component {
  public:
    float radius = 1;
    Mood mood = Mood::Calm;
    // A narrow type on purpose of the range check: 300 must be refused with the limits -128 and
    // 127, where a bare cast would quietly give 44.
    int8_t level = 0;
    // The strings are the JSON keys. Each call on the field list returns something callable again,
    // which is what lets the fields be chained.
    void Reflect(engine::Fields& f) override { f("radius", radius)("mood", mood)("level", level); }
};

/// A plain record that can be assigned whole and holds a reference.
struct Link {
    engine::Ref<Core> target;
    float weight = 0;
    void Reflect(engine::Fields& f) { f("target", target)("weight", weight); }
};
// Keeps the clone test for Link meaningful: a record that can be assigned whole could be copied in
// one step, and its target would then still point at the source's Core.
static_assert(std::is_copy_assignable_v<Link>);

// Holds Link both as a vector element and as a direct member, so a clone has to find the
// references in both places.
class Chain : public engine::Component {
  public:
    std::vector<Link> links;
    Link head;
    void Reflect(engine::Fields& f) override { f("links", links)("head", head); }
};

// Covers a spread of field kinds: number, string, vector, list, a reference to a component and a
// reference to an object. In JSON the two references are written as object paths.
class Eater : public engine::Component {
  public:
    float moveSpeed = 1;
    std::string label;
    engine::Vec3 start;
    std::vector<int> codes;
    engine::Ref<Core> core;
    engine::Ref<engine::SceneObject> self;
    // Records what Awake saw, and is not in Reflect, so loading cannot set it. With moveSpeed 0.45
    // it becomes 4 (4.5 cut to an integer); the default speed of 1 would give 10, and an Awake
    // that never ran leaves 0.
    int awakeSawSpeedTimes10 = 0;
    void Awake() override { awakeSawSpeedTimes10 = static_cast<int>(moveSpeed * 10); }
    void Reflect(engine::Fields& f) override {
        f("moveSpeed", moveSpeed)("label", label)("start", start)("codes", codes)("core", core)("self", self);
    }
};

/// More fields than a field list keeps in place, with a reference listed last.
class Dial : public engine::Component {
  public:
    std::array<int, 10> marks{};
    engine::Ref<Core> core;
    void Reflect(engine::Fields& f) override {
        // Ten numbers and one reference make eleven fields. The reference comes last, so losing
        // the tail of the list would show up as a wrong core.
        f("m0", marks[0])("m1", marks[1])("m2", marks[2])("m3", marks[3])("m4", marks[4])("m5", marks[5])(
            "m6", marks[6])("m7", marks[7])("m8", marks[8])("m9", marks[9])("core", core);
    }
};

// The values differ from the member defaults, so a field that was skipped is noticed. The child is
// inactive, yet the path in "core" must still find it.
const char* kEaterTemplate = R"({
  "name": "Eater", "tag": "Player",
  "transform": {"position": [0, -16.5, -1], "scale": [2, 2, 2]},
  "components": [{"type": "Eater", "moveSpeed": 0.45, "label": "吃", "start": [1, 2, 3],
                  "codes": [1, 2, 0], "core": "Core", "self": ""}],
  "children": [{"name": "Core", "active": false, "components": [{"type": "Core", "radius": 0.5}]}]
})";

class TemplateTest : public ::testing::Test {
  protected:
    // Runs again for each test, so registering the same type under the same name must be
    // repeatable. The world member is already built when this body runs.
    TemplateTest() {
        engine::TypeRegistry::Register<Core>("Core");
        engine::TypeRegistry::Register<Eater>("Eater");
        engine::TypeRegistry::Register<Chain>("Chain");
        engine::TypeRegistry::Register<Dial>("Dial");
    }
    test::Harness world;
};

TEST_F(TemplateTest, LoadsFieldsAndInternalReferencesBeforeWake) {
    auto tmpl = engine::Template::Parse(kEaterTemplate, "Eater.json");
    ASSERT_TRUE(tmpl);
    auto* obj = engine::Instantiate(*tmpl);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), "Eater(Clone)");
    EXPECT_EQ(obj->tag(), "Player");
    auto* eater = obj->GetComponent<Eater>();
    ASSERT_NE(eater, nullptr);
    EXPECT_EQ(eater->awakeSawSpeedTimes10, 4) << "fields are set before Awake";
    EXPECT_EQ(eater->label, "吃");
    EXPECT_EQ(eater->codes, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(eater->start, (engine::Vec3{1, 2, 3}));
    // The path "Core" in the text must have become a pointer to the component on the child built
    // in this same call.
    EXPECT_EQ(eater->core.get(), obj->Find("Core")->GetComponent<Core>());
    EXPECT_EQ(eater->self.get(), obj);
    EXPECT_FALSE(obj->Find("Core")->activeSelf());
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2);
}

// Objects are built straight from the text; text the quick reader leaves to the library (a repeated
// key, an escaped surrogate or key, a number past 64 bits) builds what the library reads it as.
TEST_F(TemplateTest, BuildsWhatTheTextSaysWhereverMembersStandAndHoweverItIsWritten) {
    struct Case {
        const char* json;
        const char* name;
        float radius;  // of the Core at the root or at child "C"
        // Null when the root has no Eater, which skips the label and reference checks.
        const char* label;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Eater", "core": "C", "label": "a\nb\u00e9"}],
             "children": [{"components": [{"radius": 3, "type": "Core"}], "name": "C"}], "name": "A"})",
         "A(Clone)", 3, "a\nb\u00e9"},
        {R"({"name": "A", "tag": "x", "components": [{"type": "Core", "radius": 1, "radius": 2}], "name": "B"})",
         "B(Clone)", 2, nullptr},
        {R"({"name": "\ud83d\ude00", "components": [{"type": "Core"}, {"type": "Eater", "label": "\ud83d\ude00!"}]})",
         "\U0001F600(Clone)", 1, "\U0001F600!"},
        {R"({"name": "A", "components": [{"type": "Core", "radius": 18446744073709551616}]})", "A(Clone)",
         18446744073709551616.0f, nullptr},
        {R"({"n\u0061me": "A", "components": [{"type": "Core", "r\u0061dius": 4}]})", "A(Clone)", 4, nullptr},
        {R"({"components": [{"type": "Core", "radius": 5}]})", "SceneObject(Clone)", 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        auto tmpl = engine::Template::Parse(c.json, "Any.json");
        ASSERT_TRUE(tmpl);
        auto* obj = engine::Instantiate(*tmpl);
        ASSERT_NE(obj, nullptr) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_EQ(obj->name(), c.name);
        // The Core sits on the root in every row but the first, where it is on child "C".
        auto* holder = obj->GetComponent<Core>() != nullptr ? obj : obj->Find("C");
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->GetComponent<Core>()->radius, c.radius);
        if (c.label != nullptr) {
            auto* eater = obj->GetComponent<Eater>();
            EXPECT_EQ(eater->label, c.label);
            // The row without a "C" also sets no "core" field, so there the reference must be
            // null.
            EXPECT_EQ(eater->core.get(),
                      obj->Find("C") != nullptr ? obj->Find("C")->GetComponent<Core>() : nullptr);
        }
    }
}

TEST_F(TemplateTest, CloneOfALiveObjectPointsIntoTheClone) {
    auto tmpl = engine::Template::Parse(kEaterTemplate, "Eater.json");
    auto* original = engine::Instantiate(*tmpl);
    // Changed away from the template's 0.45, so a copy with 3 can only have come from the live
    // object.
    original->GetComponent<Eater>()->moveSpeed = 3;
    auto* outside = world.scene().CreateObject("Outside");
    // Replaces the reference to the root with one to an object outside the cloned tree, which the
    // clone has no counterpart for and must keep as it is.
    original->GetComponent<Eater>()->self = outside;

    auto* copy = engine::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    // The suffix is added to the source's current name, which already ends in "(Clone)" from the
    // first Instantiate.
    EXPECT_EQ(copy->name(), "Eater(Clone)(Clone)");
    auto* eater = copy->GetComponent<Eater>();
    EXPECT_FLOAT_EQ(eater->moveSpeed, 3);
    EXPECT_EQ(eater->core.get(), copy->Find("Core")->GetComponent<Core>()) << "internal reference remapped";
    EXPECT_NE(eater->core.get(), original->GetComponent<Eater>()->core.get());
    EXPECT_EQ(eater->self.get(), outside) << "references outside the tree stay";
    EXPECT_EQ(copy->Find("Core")->GetComponent<Core>()->radius, 0.5f);
}

TEST_F(TemplateTest, ANamedCloneTakesTheNameAtItsRootOnly) {
    auto tmpl = engine::Template::Parse(kEaterTemplate, "Eater.json");
    auto* original = engine::Instantiate(*tmpl);
    // A given name is used exactly as passed, without the "(Clone)" suffix.
    auto* copy = engine::Instantiate(*original, nullptr, "3,-7");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "3,-7");
    ASSERT_NE(copy->Find("Core"), nullptr) << "children keep their own names";
    EXPECT_EQ(copy->GetComponent<Eater>()->core.get(), copy->Find("Core")->GetComponent<Core>());
}

/// A component whose own address is not the object's: a remembered answer must still be the copy's own.
struct Heard {
    virtual ~Heard() = default;
    int heard = 0;
};
// Heard comes first among the bases and has its own virtual table and data, so a Hears pointer and
// its Component pointer differ and casts between them must shift the address. The heard field is
// not reflected, so a clone starts at 0.
class Hears : public Heard, public engine::Component {};

TEST_F(TemplateTest, ACloneAnswersRememberedLookupsWithItsOwnComponents) {
    engine::TypeRegistry::Register<Hears>("Hears");
    auto* src = world.scene().CreateObject("Src");
    auto* gone = src->AddComponent<Core>();
    src->AddComponent<Hears>();
    src->AddComponent<Core>();
    // Removing the first Core leaves Hears and then the second Core. The copy must therefore hold
    // two components, and an answer naming the destroyed one must not reach it.
    world.scene().DestroyImmediate(gone);  // not cloned
    // These lookups come before the clone so that the source has answers to remember: two hits and
    // one miss for Eater.
    ASSERT_NE(src->GetComponent<Core>(), nullptr);
    ASSERT_NE(src->GetComponent<Hears>(), nullptr);
    ASSERT_EQ(src->GetComponent<Eater>(), nullptr);

    auto* copy = engine::Instantiate(*src);
    ASSERT_EQ(copy->components().size(), 2u);
    // GetComponents lists what the copy itself holds, so matching its first entry shows the single
    // lookup did not return the source's component.
    EXPECT_EQ(copy->GetComponent<Core>(), copy->GetComponents<Core>().at(0));
    EXPECT_EQ(copy->GetComponent<Hears>(), copy->GetComponents<Hears>().at(0));
    EXPECT_EQ(copy->GetComponent<Eater>(), nullptr);
    // Writing through the copy and finding the source still at 0 proves they are two separate
    // components.
    copy->GetComponent<Hears>()->heard = 1;
    EXPECT_EQ(src->GetComponent<Hears>()->heard, 0);
}

// A source with one component hands its remembered answer over: it must land in the copy's own
// component, at the offset of the base asked for, or stay empty.
TEST_F(TemplateTest, ACloneOfAOneComponentObjectAnswersItsSourcesLookupWithItsOwn) {
    engine::TypeRegistry::Register<Hears>("Hears");
    auto* src = world.scene().CreateObject("Src");
    src->AddComponent<Hears>();
    ASSERT_NE(src->GetComponent<Heard>(), nullptr);  // a base that does not start the component
    auto* copy = engine::Instantiate(*src);
    Hears* own = copy->GetComponents<Hears>().at(0);
    // The cast moves the pointer to the Heard part of the copy's component, which is the address
    // the lookup must give.
    EXPECT_EQ(copy->GetComponent<Heard>(), static_cast<Heard*>(own));
    EXPECT_EQ(copy->GetComponent<Hears>(), own);

    auto* bare = world.scene().CreateObject("Bare");
    bare->AddComponent<Hears>();
    // Here the source is asked for a type it lacks. The copy must also answer null for Core, and
    // that miss must not spoil its later lookup of Heard.
    ASSERT_EQ(bare->GetComponent<Core>(), nullptr);
    auto* bareCopy = engine::Instantiate(*bare);
    EXPECT_EQ(bareCopy->GetComponent<Core>(), nullptr);
    EXPECT_EQ(bareCopy->GetComponent<Heard>(), static_cast<Heard*>(bareCopy->GetComponents<Hears>().at(0)));
}

TEST_F(TemplateTest, CloneOfAnAssignableRecordHoldingARefPointsIntoTheClone) {
    // Both links name the same child but carry different weights, 2 and 3, so mixing up the list
    // entry and the head would be seen.
    auto tmpl = engine::Template::Parse(R"({"name": "Chain", "components": [
        {"type": "Chain", "links": [{"target": "Core", "weight": 2}], "head": {"target": "Core", "weight": 3}}],
      "children": [{"name": "Core", "components": [{"type": "Core"}]}]})",
                                        "Chain.json");
    auto* original = engine::Instantiate(*tmpl);
    ASSERT_NE(original, nullptr);
    auto* copy = engine::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    auto* chain = copy->GetComponent<Chain>();
    // Taken from the copy's own child. Links copied as plain values would point at the original's
    // Core and fail the comparisons below.
    Core* copiedCore = copy->Find("Core")->GetComponent<Core>();
    ASSERT_EQ(chain->links.size(), 1u);
    EXPECT_EQ(chain->links[0].target.get(), copiedCore);
    EXPECT_EQ(chain->head.target.get(), copiedCore);
    EXPECT_FLOAT_EQ(chain->links[0].weight, 2);
    EXPECT_FLOAT_EQ(chain->head.weight, 3);
}

// Each generation is cloned from the one before, alternating component types on the way.
TEST_F(TemplateTest, ACloneOfACloneKeepsEveryFieldTagAndInnerReference) {
    auto* original = world.scene().CreateObject("Dial");
    original->SetTag("Player");
    auto* dial = original->AddComponent<Dial>();
    for (size_t i = 0; i < dial->marks.size(); ++i) {
        // Gives 1, 4, 7 and so on up to 28. All ten differ, so a mark that is lost or lands in the
        // wrong slot breaks the comparison.
        dial->marks[i] = static_cast<int>(3 * i + 1);
    }
    // The Core lives on a child of the dial's object, so the reference is inside the tree and must
    // be remapped in each generation.
    dial->core = world.scene().CreateObject("Core", original)->AddComponent<Core>();
    engine::SceneObject* source = original;
    for (const char* name : {"Dial(Clone)", "Dial(Clone)(Clone)"}) {
        auto* copy = engine::Instantiate(*source);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), name);
        EXPECT_EQ(copy->tag(), "Player") << name;
        auto* copied = copy->GetComponent<Dial>();
        // Compared with the first dial, not the previous copy, so a loss in either generation
        // shows.
        EXPECT_EQ(copied->marks, dial->marks) << name;
        EXPECT_EQ(copied->core.get(), copy->Find("Core")->GetComponent<Core>()) << name;
        // The next pass clones this copy, which is why the second expected name has the suffix
        // twice.
        source = copy;
    }
    EXPECT_EQ(original->tag(), "Player");
}

TEST_F(TemplateTest, CloneOfALargeTreePointsEveryReferenceAtItsOwnCopy) {
    // Enough objects that the clone looks its copies up in sorted order rather than by scanning.
    auto* original = world.scene().CreateObject("Chain");
    auto* chain = original->AddComponent<Chain>();
    for (int i = 0; i < 40; ++i) {
        auto* child = world.scene().CreateObject("Core" + std::to_string(i), original);
        auto* core = child->AddComponent<Core>();
        core->radius = static_cast<float>(i);
        // Link i points at child i, and radius and weight are both i. A reference that lands on
        // the wrong copy can thus be told apart from the right one.
        chain->links.push_back({core, static_cast<float>(i)});
    }
    auto* copy = engine::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    const auto& links = copy->GetComponent<Chain>()->links;
    ASSERT_EQ(links.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        // Looks the child up by name, independently of the link, so the two ways to reach copy i
        // must agree.
        Core* copied = copy->Find("Core" + std::to_string(i))->GetComponent<Core>();
        EXPECT_EQ(links[static_cast<size_t>(i)].target.get(), copied) << i;
        EXPECT_FLOAT_EQ(copied->radius, static_cast<float>(i));
    }
}

TEST_F(TemplateTest, BrokenTemplatesAreClearErrorsNamingFileAndPath) {
    struct Case {
        const char* json;
        // Only a part of the logged message, so some rows leave out the file name or the end.
        const char* expected;
    };
    // Messages read as file, then object path joined by slashes, then a colon and the component,
    // then a dot and the field: "A/B:Nope" or "A:Core.mood". The number rows sit on limits: 1e999
    // does not fit a double and fails as syntax with line and column, while 1e300 fits a double
    // but not a float and fails as a field. 18446744073709551615 would turn into -1 if squeezed
    // into a signed 64-bit integer, so the row checks that it is still refused by range.
    const Case cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "Broken.json: A/B:Nope: unknown component type \"Nope\""},
        {R"({"name": "A", "components": [{"type": "Core", "radiuss": 2}]})",
         "Broken.json: A:Core: unknown field \"radiuss\""},
        // Field values are read once the whole tree stands: the message still names the right object.
        {R"({"name": "A", "children": [{"name": "B", "children": [{"name": "D"}]},
                                       {"name": "C", "components": [{"type": "Core"}, {"type": "Core", "radiuss": 2}]}]})",
         "Broken.json: A/C:Core: unknown field \"radiuss\""},
        {R"({"name": "A", "components": [{"radius": 2}]})",
         "Broken.json: A:components[0]: unknown component type"},
        {R"({"name": "A", "components": [{"type": "Core", "radius": "big"}]})", "Broken.json: A:Core.radius"},
        {R"({"name": "A", "components": [{"type": "Eater", "core": "Missing"}]})",
         "no object at path \"Missing\""},
        {R"({"name": "A", "colour": 1})", "Broken.json: A: unknown key \"colour\""},
        {R"({"name": "A", "children": [{"name": 3}]})", "Broken.json: A: \"name\" must be a string"},
        {R"({"name": "A", "components": [{"type": 3}]})",
         "Broken.json: A:components[0]: \"type\" must be a string"},
        {R"({"name": "A", "components": ["Core"]})",
         "Broken.json: A:components[0]: a component must be a JSON object"},
        {R"({"name": "A", "components": [{"type": "Core", "mood": 3}]})",
         "Broken.json: A:Core.mood: expected an integer from 0 to 2, got 3"},
        {R"({"name": "A", "components": [{"type": "Core", "mood": -1}]})",
         "A:Core.mood: expected an integer"},
        {R"({"name": "A", "components": [{"type": "Core", "mood": 18446744073709551615}]})",
         "A:Core.mood: expected an integer from 0 to 2"},
        {R"({"name": "A", "components": [{"type": "Core", "level": 300}]})",
         "A:Core.level: expected an integer from -128 to 127, got 300"},
        {R"({"name": "A", "components": [{"type": "Core", "radius": 1e999}]})",
         "Broken.json: line 1, column"},
        {R"({"name": "A", "components": [{"type": "Core", "radius": 1e300}]})",
         "A:Core.radius: a number out of the float range, got 1e+300"},
        {R"({"name": "A", "transform": {"scale": [1, -1e39, 1]}})", "A.transform.scale: expected [x, y, z]"},
        {R"({"name": "A", "transform": {"scale": [1, 1]}})", "A.transform.scale: expected [x, y, z]"},
        {R"({"name": "A", "transform": {"size": [1, 1, 1]}})", "A.transform: unknown key \"size\""},
        // Members of the wrong kind name the file and the object, like every other fault.
        {R"({"name": "A", "children": [{"name": "B", "tag": 3}]})",
         "Broken.json: A/B: \"tag\" must be a string"},
        {R"({"name": "A", "active": "no"})", "Broken.json: A: \"active\" must be true or false"},
        {R"({"name": "A", "transform": [0, 0, 0]})", "Broken.json: A: \"transform\" must be an object"},
        {R"({"name": "A", "children": {"name": "B"}})", "Broken.json: A: \"children\" must be an array"},
        {R"({"name": "A", "components": {"type": "Core"}})",
         "Broken.json: A: \"components\" must be an array"},
        {R"({"name": "A", "components": [{"type": "Core", "enabled": 1}]})",
         "Broken.json: A:Core.enabled: expected true or false"},
        {R"({"name": "A", "components": [{"type": "Eater", "start": [1, 2]}]})",
         "Broken.json: A:Eater.start: expected an array of numbers, got [1,2]"},
        {R"({"name": "A", "components": [{"type": "Eater", "label": 7}]})",
         "Broken.json: A:Eater.label: expected a string, got 7"},
        {"[1, 2]", "Broken.json: : an object must be a JSON object"},
        // Faults come as if the whole tree stood before any field is read: a structure fault anywhere
        // first, else the first field fault in file order, whichever pass reads the field.
        {R"({"name": "A", "components": [{"type": "Core", "radius": "big"}], "children": [{"name": "B", "colour": 1}]})",
         "Broken.json: A/B: unknown key \"colour\""},
        {R"({"name": "A", "components": [{"type": "Eater", "core": "Missing"}, {"type": "Core", "mood": 7}]})",
         "Broken.json: A:Eater.core: no object at path \"Missing\""},
        {R"({"name": "A", "components": [{"type": "Core", "mood": 7}, {"type": "Eater", "core": "Missing"}]})",
         "Broken.json: A:Core.mood: expected an integer from 0 to 2, got 7"},
        {R"({"name": "A", "components": [{"type": "Eater", "self": "Nowhere", "moveSpeed": true}]})",
         "Broken.json: A:Eater.self: no object at path \"Nowhere\""},
        {R"({"name": "A", "components": [{"type": "Eater", "moveSpeed": true, "self": "Nowhere"}]})",
         "Broken.json: A:Eater.moveSpeed: expected a number"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        auto tmpl = engine::Template::Parse(c.json, "Broken.json");
        // Text may be refused as early as Parse, for instance on a syntax error, or only by
        // Instantiate. The same log capture covers both, and with no template there is nothing
        // more to try.
        if (!tmpl) {
            EXPECT_TRUE(log.Contains(c.expected)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
            continue;
        }
        // Counted just before the build, so the check afterwards sees objects left over from this
        // row alone.
        int before = world.scene().objectCount();
        EXPECT_EQ(engine::Instantiate(*tmpl), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(c.expected)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_EQ(world.scene().objectCount(), before) << "a broken template leaves nothing behind";
    }
}

TEST_F(TemplateTest, JsonSyntaxErrorNamesLineAndColumn) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Template::Parse("{\n  \"name\": \"A\",,\n}", "Bad.json"));
    EXPECT_TRUE(log.Contains("Bad.json: line 2")) << log.Entries()[0].message;
}

// A scene is checked while it is built: broken text says where, and leaves nothing behind even when
// its fault comes after objects that were already made.
TEST_F(TemplateTest, SceneTextIsCheckedAsItIsBuilt) {
    struct Case {
        const char* json;
        const char* expected;  // logged, or null when the scene loads with roots P and Q
        const char* qTag;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "P"}, {"name": "Q", "tag": "Q"}]})", nullptr, "Q"},
        {R"({"objects": [{"name": "X"}], "objects": [{"name": "P"}, {"name": "Q", "tag": "x", "tag": "Q"}]})",
         nullptr, "Q"},
        {R"({"objects": [{"name": "P", "components": [{"type": "Eater", "core": "Q"}]},
                          {"name": "Q", "components": [{"type": "Core"}]}], "version": 2})",
         nullptr, "Untagged"},
        {"{\"objects\": [{\"name\": \"P\"}, {\"name\": \"Q\"}]}\n{", "Mini.json: line 2, column", ""},
        {R"({"objects": [{"name": "P"}, {"name": "Q", "transform": {"scale": [1, 1e999, 1]}}]})",
         "Mini.json: line 1, column", ""},
        {R"({"objects": [{"name": "P"}, {"name": "Q", "colour": 1}], "more": [1e999]})",
         "Mini.json: line 1, column", ""},
        {R"({"objects": [{"name": "P"}, {"name": "Q", "colour": 1}]})",
         "Mini.json: Q: unknown key \"colour\"", ""},
        {R"({"objects": {"name": "P"}})", "Mini.json: : a scene needs an \"objects\" array", ""},
        {R"([{"name": "P"}])", "Mini.json: : a scene needs an \"objects\" array", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        int before = world.scene().objectCount();
        bool loaded = engine::LoadSceneText(world.scene(), c.json, "Mini.json");
        if (c.expected != nullptr) {
            EXPECT_FALSE(loaded);
            // Exactly one message is allowed, so a text with two faults must report just the one
            // that takes precedence.
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_TRUE(log.Contains(c.expected)) << log.Entries()[0].message;
            EXPECT_EQ(world.scene().objectCount(), before) << "a broken scene leaves nothing behind";
            continue;
        }
        ASSERT_TRUE(loaded) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        // Two more objects and no others, which also rules out an X left from a replaced array.
        EXPECT_EQ(world.scene().objectCount(), before + 2);
        auto* p = world.scene().Find("P");
        auto* q = world.scene().Find("Q");
        ASSERT_TRUE(p != nullptr && q != nullptr);
        EXPECT_EQ(q->tag(), c.qTag);
        // Only the row that gives P an Eater gets here; its core must be the component on the
        // other root.
        if (auto* eater = p->GetComponent<Eater>()) {
            EXPECT_EQ(eater->core.get(), q->GetComponent<Core>());
        }
        // Clears the roots so that the next row's Find cannot return these.
        world.scene().DestroyImmediate(p);
        world.scene().DestroyImmediate(q);
    }
}

TEST_F(TemplateTest, SceneFileLoadsRootsWithCrossReferences) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Scenes");
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // LoadScene reads the file.
        std::ofstream f(dir.path() / "Scenes" / "Mini.json");
        f << R"({"objects": [
          {"name": "Player", "components": [{"type": "Eater", "core": "Board/Core", "self": "Player"}]},
          {"name": "Board", "children": [{"name": "Core", "components": [{"type": "Core"}]}]}]})";
    }
    // The scene name is looked up under this root, with "Scenes/Mini" standing for
    // Scenes/Mini.json.
    engine::Resources::SetRoot(dir.path());
    ASSERT_TRUE(engine::LoadScene(world.scene(), "Scenes/Mini"));
    auto* player = world.scene().Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Player") << "scene objects keep their names";
    auto* eater = player->GetComponent<Eater>();
    // In a scene the path starts at the roots, so Player can refer to a child of Board, although
    // Board comes later in the file.
    EXPECT_EQ(eater->core.get(), world.scene().Find("Board/Core")->GetComponent<Core>());
    auto dump = engine::DumpObject(*player);
    EXPECT_EQ(dump["components"][0]["type"], "Eater");
    EXPECT_EQ(dump["components"][0]["self"], ".") << "the root names itself";
    EXPECT_TRUE(dump["components"][0]["core"].is_null()) << "an object outside the dumped tree has no path";
}

}  // namespace
