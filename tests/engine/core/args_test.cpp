/*
 * Checks that a mixed argument list is searched by the type asked for, nested lists included, and
 * that objects are found through base or derived types while they live.
 */
#include "engine/core/args.h"

#include <gtest/gtest.h>

#include "engine/core/named_enum.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

ENGINE_ENUM(Reason, Invalid = -1, Tap = 7);

struct Prize {
    virtual ~Prize() = default;
};
struct Medal : Prize {};
struct Panel : Component {};

TEST(Args, FindsByExactTypeDepthFirst) {
    int calls = 0;
    const Args args = {nullptr, Reason::Tap, Args{2.5, "inner", 1}, 3, "outer", [&] { ++calls; }};

    // The nested list is walked where it stands, so its 1 precedes the outer 3. Its 2.5 is a
    // double and answers no search for float.
    EXPECT_EQ(args.find_all<int>(), (std::vector{1, 3}));
    EXPECT_EQ(args.find<std::string>(1), "outer");
    EXPECT_EQ(args.get(Reason::Invalid), Reason::Tap);
    EXPECT_FALSE(args.find<float>());
    args.get<Action<>>()();
    EXPECT_EQ(calls, 1);
}

TEST(Args, FindsLivingObjectsByTheirBases) {
    const auto medal = std::make_shared<Medal>();
    const auto panel = SceneObject::create("panel")->add_component<Panel>();
    const Args args = {medal, Ref<Component>(panel)};

    EXPECT_EQ(args.get<std::shared_ptr<Prize>>(), medal);
    EXPECT_EQ(args.get<Ref<Panel>>(), panel);
    EXPECT_FALSE(args.find<Ref<SceneObject>>());
    panel->destroy_now();
    EXPECT_FALSE(args.find<Ref<Component>>());
}

}  // namespace
}  // namespace Engine
