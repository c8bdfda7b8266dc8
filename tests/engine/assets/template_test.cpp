/*
 * Builds scene objects from XML templates and checks what the markup turns into. Types list their
 * fields and methods in describe, which is how attributes and child elements find the members to
 * set. Each test registers its markup as a resource, loads it back and then instantiates it or
 * opens it as a scene. Components record what they saw in their creation hook or through a click,
 * so the tests can tell whether references were linked in time and to the right objects.
 */
#include "engine/assets/template.h"

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "engine/scene/method_call.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Calm follows -1 and so is 0, while Wild is 16; markup refers to these members by name.
ENGINE_ENUM(Mood, Invalid = -1, Calm, Wild = 0x10);

struct Row {
    static void describe(TypeInfo<Row>& type) { type.field("mood", &Row::mood).field("target", &Row::target); }

    Mood mood = Mood::Invalid;
    Ref<SceneObject> target;
};

struct Gadget : Component {
    static void describe(TypeInfo<Gadget>& type) {
        type.base<Component>()
            .field("size", &Gadget::size)
            .field("tint", &Gadget::tint)
            .field("amounts", &Gadget::amounts)
            .field("rows", &Gadget::rows)
            .field("other", &Gadget::other)
            .field("click", &Gadget::click);
    }

    // Records whether the reference was already linked when the hook ran; looking at it after
    // instantiation could not tell the difference.
    void on_create() override { had_other_when_created = static_cast<bool>(other); }

    Vec2 size{7};
    Color tint;
    std::vector<double> amounts;
    std::vector<Row> rows;
    Ref<Gadget> other;
    MethodCall click;
    bool had_other_when_created = false;
};

struct Listener : Gadget {
    // Naming Gadget as base makes its fields settable on a Listener element as well. A method has
    // to be listed here for a click attribute to call it by name.
    static void describe(TypeInfo<Listener>& type) { type.base<Gadget>().method("on_pick", &Listener::on_pick); }

    void on_pick(Mood mood) { picked = mood; }

    Mood picked = Mood::Invalid;
};

// The path with ".xml" added is the file name that error messages show. Adding a path again puts
// the new markup in place of the old, which the fault cases rely on when they reuse "Bad".
Ref<Template> add_template(const std::string& path, std::string_view xml) {
    Types::add<Gadget, Listener>();
    Resources::add(Template::KIND, path, std::make_shared<Template>(Markup::parse(xml, path + ".xml")));
    return Resources::load<Template>(path);
}

// Button and Inner come after the elements that refer to them and lie under an inactive object, so
// links cannot depend on document order or on being active. The click on Button names a method
// that only the Listener, on an object above it, has.
constexpr auto VIEW = R"xml(
<Object name="View" position="1,2">
  <Listener other="Button" tint="Gold/0.5" amounts="1, 2.5e3">
    <rows><Row mood="Wild" target="Inner"/><Row/></rows>
  </Listener>
  <Object name="Group" active="false">
    <Object name="Button"><Gadget click="on_pick(Calm)"/><Object name="Inner"/></Object>
  </Object>
</Object>)xml";

TEST(Template, SetsFieldsAndLinksBeforeAnyHook) {
    const auto view = add_template("View", VIEW)->instantiate();
    const auto listener = view->get_component<Listener>();

    EXPECT_EQ(view->LocalPosition(), Vec3(1, 2, 0));
    // No attribute sets the size, so the member initializer's 7 remains, just as the second, empty
    // Row keeps Invalid.
    EXPECT_EQ(listener->size, Vec2(7));
    EXPECT_EQ(listener->tint, Color::from_rgb(0xFFC43D, 0.5f));
    EXPECT_THAT(listener->amounts, ElementsAre(1, 2500));
    EXPECT_EQ(listener->rows.at(0).mood, Mood::Wild);
    EXPECT_EQ(listener->rows.at(0).target->Path(), "View/Group/Button/Inner");
    EXPECT_EQ(listener->rows.at(1).mood, Mood::Invalid);
    EXPECT_TRUE(listener->had_other_when_created);

    listener->other->click();
    EXPECT_EQ(listener->picked, Mood::Calm);
}

// References inside the cloned tree must point into the copy. If they still led to the original,
// the click would set the original's mood and leave the copy's Invalid.
TEST(Template, ACloneRefersToItsOwnObjects) {
    const auto view = add_template("View", VIEW)->instantiate();
    const auto copy = view->clone();
    const auto listener = copy->get_component<Listener>();

    EXPECT_TRUE(listener->rows.at(0).target->is_inside(*copy));
    listener->other->click();
    EXPECT_EQ(listener->picked, Mood::Calm);
    EXPECT_EQ(view->get_component<Listener>()->picked, Mood::Invalid);
}

// Parameters are replaced inside attribute text: "${width},4" becomes "10,4" by default and "30,4"
// for the second use. The braces mark where the name ends.
TEST(Template, UsesOtherTemplatesWithParametersSlotsAndChanges) {
    add_template("Frame", R"(
<Object scale="2">
  <Params width="10" tint=""/>
  <Gadget size="${width},4" tint="$tint"/>
  <Object name="Body"><Gadget size="1" amounts="3"/><Slot/></Object>
</Object>)");
    const auto view = add_template("View", R"(
<Object name="View">
  <Use template="Frame"/>
  <Use template="Frame" name="Second" width="30" tint="Black">
    <Change path="Body" position="5,0"><Gadget size="9"/></Change>
    <Object name="Content"/>
  </Use>
</Object>)")
                          ->instantiate();

    // The Gadget of the unnamed use is reached through View itself, whereas the named use is a
    // child of its own.
    EXPECT_EQ(view->get_component<Gadget>()->size, Vec2(10, 4));
    EXPECT_EQ(view->get_component<Gadget>()->tint, Color::WHITE);
    const auto second = view->find_child("Second");
    EXPECT_EQ(second->get_component<Gadget>()->size, Vec2(30, 4));
    // Content lands where the Slot stands, under Body. Body sits at 5 inside an object scaled by
    // 2, which gives 10.
    EXPECT_EQ(second->find_child("Body/Content")->Position(), Vec3(10, 0, 0));
    const auto body = second->find_child("Body")->get_component<Gadget>();
    // A Change edits the Gadget that the template already made: its size becomes 9, while the
    // amounts it does not mention stay.
    EXPECT_EQ(body->size, Vec2(9));
    EXPECT_THAT(body->amounts, ElementsAre(3));
}

TEST(Template, AFaultNamesItsFileAndLineAndLeavesNothingBehind) {
    add_template("Sized", R"(<Object><Params size="1"/><Gadget size="$size"/></Object>)");
    const std::pair<std::string, std::string> cases[] = {
        {"<Gadget size=1/>", "attribute"},
        {"<Widget/>", "'Widget' is no class"},
        {"<Gadget colour='Ink'/>", "no field 'colour'"},
        {"<Gadget tint='Mauve'/>", "'Mauve' is no colour"},
        {"<Gadget amounts='1,x'/>", "'x' is no number"},
        {"<Gadget other='Nowhere'/>", "no Gadget at 'Nowhere'"},
        {"<Gadget click='on_miss'/>", "'on_miss'"},
        {"<Listener click='on_pick'/>", "takes an argument"},
        {"<Gadget><rows><Row mood='Sad'/></rows></Gadget>", "no member 'Sad'"},
        {"<Object layer='Attic'/>", "no layer 'Attic'"},
        {"<Use template='Absent'/>", "no template 'Absent'"},
        {"<Use template='Bad'/>", "uses itself"},
        {"<Use template='Sized' width='2'/>", "no parameter 'width'"},
        {"<Use template='Sized' size='wide'/>", "'wide' is no number"},
    };
    for (const auto& [line, complaint] : cases) {
        // Adding is part of the call because malformed markup may already fail in parsing. The
        // tested element stands on the third line, after a valid Gadget, so a fault comes when
        // there may be a half-built object to remove. For size='wide', the message has to name
        // this line too, although the value is used inside Sized.
        const auto make = [&] { add_template("Bad", "<Object>\n<Gadget/>\n" + line + "\n</Object>")->instantiate(); };
        EXPECT_THAT(make, testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("Bad.xml:3: "), HasSubstr(complaint))));
        EXPECT_TRUE(Scene::Roots().empty()) << line;
    }
}

TEST(Template, ASceneReplacesAllButWhatIsKept) {
    const auto dropped = SceneObject::create("Dropped");
    const auto kept = SceneObject::create("Kept");
    kept->keep_across_scenes();

    add_template("Next",
                 "<Scene><Object name='A'><Gadget other='B'/></Object><Object name='B'><Gadget/></Object></Scene>")
        ->open_as_scene();

    EXPECT_FALSE(dropped);
    // The kept object comes first, followed by the new roots in document order.
    EXPECT_THAT(Scene::Roots(), ElementsAre(kept, Scene::find("A"), Scene::find("B")));
    // A refers to B, which is declared after it, so the objects of a scene must exist and be
    // linked before the first hook runs.
    EXPECT_TRUE(Scene::find("A")->get_component<Gadget>()->had_other_when_created);
}

}  // namespace
}  // namespace Engine
