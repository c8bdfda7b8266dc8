/*
 * Covers how scene objects are created from a resource id, pooled, reused and unloaded, along with
 * the ids and the operations that this rests on. The fixture writes a view holding a Kite, whose
 * loader waits for a task that the test controls, so a test can hold a creation open, finish it or
 * make it fail. Returned instances become children of a bin object, and counting its children
 * shows what the pool holds. The later tests need no fixture and check ids, sub-asset loading and
 * task operations by themselves.
 */
#include "game/content/resources/resource_manager.h"

#include <gmock/gmock.h>

#include "engine/assets/content_files.h"
#include "engine/core/reflection/type_info.h"
#include "game/content/resources/task_operation.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Trel {
namespace {

using Engine::SceneObject;
using Testing::run_frames;

/// Its loader ends when the task among the creation's arguments does.
struct Kite : ResourceBase, IAssetLoaderWithArgs {
    static void describe(Engine::TypeInfo<Kite>& type) { type.base<Engine::Component>(); }

    // The task is picked from the arguments by its type. The name given here turns up in the error
    // of a creation whose loader failed.
    Engine::AsyncHandle<> load_assets_async(const Engine::Args& args) override {
        ++loads;
        return TaskOperation<>::start(args.get<Engine::Task<>>(), "Kite.load");
    }

    // Counted per instance, so a value of 2 on a reused kite shows that its loader ran again.
    int loads = 0;
};

// Stands for a wrong class: the Kite view has no such component.
struct Balloon : ResourceBase {};

class ResourceManagerTest : public testing::Test {
protected:
    ResourceManagerTest() {
        // The type has to be known before a view with a Kite element is built.
        Engine::Types::add<Kite>();
        // The id ends in .prefab, yet the view behind it is the .xml file of the same path under
        // views.
        Engine::Files::write(m_sandbox.Path() / "views/Assets/UI/Kite.xml", "<Object><Kite/></Object>").or_throw();
        Engine::ContentFiles::add_root(m_sandbox.Path());
        ResourceManager::set_recycling_bin(m_bin);
    }

    Testing::Sandbox m_sandbox;
    const ResourceID m_id{"Assets/UI/Kite.prefab"};
    const Engine::Ref<SceneObject> m_parent = SceneObject::create("Parent");
    // Created before the constructor's body runs, which hands it to the manager as the home of
    // returned instances.
    const Engine::Ref<SceneObject> m_bin = SceneObject::create("Bin");
};

TEST_F(ResourceManagerTest, ACreationWaitsForItsLoadersAndAReuseEndsInsideTheCall) {
    const Engine::TaskSource<> loading;
    const auto first = ResourceManager::create_async<Kite>(m_id, m_parent, false, {loading.task()});
    // Five frames leave time for all but the loader, so what still holds the creation open is the
    // unfinished task.
    run_frames(5);
    EXPECT_FALSE(first.IsDone());
    loading.succeed();
    const auto kite = first.Result();
    EXPECT_FALSE(kite->Owner().IsActiveSelf());

    kite->return_to_pool();
    // A second return must change nothing. Were the kite pooled twice, one entry would be left
    // after the reuse and the last check would fail.
    kite->return_to_pool();
    EXPECT_EQ(kite->Owner().Parent(), m_bin);
    // The result is read with no frame in between: a pooled instance is handed out within the
    // call, although its loader runs a second time.
    EXPECT_EQ(ResourceManager::create_async<Kite>(m_id, m_parent).Result(), kite);
    EXPECT_EQ(kite->loads, 2);
    EXPECT_EQ(kite->Owner().Parent(), m_parent);
    EXPECT_FALSE(ResourceManager::is_in_pool(m_id));
}

TEST_F(ResourceManagerTest, AFailedCreationSaysWhyAndLeavesNoInstance) {
    const Engine::TaskSource<> loading;
    const auto failed_loader = ResourceManager::create_async<Kite>(m_id, m_parent, false, {loading.task()});
    // The view exists and can be built, so this fails on the missing component and not on the
    // path.
    const auto wrong_class = ResourceManager::create_async<Balloon>(m_id, m_parent);
    const auto missing = ResourceManager::create_async<Kite>(ResourceID("Assets/Absent.prefab"), m_parent);
    // Without a parent no operation begins at all: the handle is invalid, unlike the failed ones
    // above.
    EXPECT_FALSE(ResourceManager::create_async<Kite>(m_id, nullptr).IsValid());
    // Lets the first creation get as far as its loader, so that the failure hits an instance that
    // already exists and has to be removed.
    run_frames(5);
    loading.fail(std::make_exception_ptr(Engine::Error("no string")));
    run_frames();

    EXPECT_THAT(Engine::describe_error(failed_loader.Failure()), testing::ContainsRegex("Kite.load.*no string"));
    EXPECT_THAT(Engine::describe_error(wrong_class.Failure()), testing::HasSubstr("No Balloon component on Kite"));
    EXPECT_FALSE(AsyncOperationHelper::has_result(missing));
    EXPECT_EQ(m_parent->ChildCount(), 0);
}

TEST_F(ResourceManagerTest, PreloadsAndAbandonedCreationsEndInThePool) {
    // The handle is given back while its creation is still running; the kite goes to the bin once
    // it is done.
    ResourceBaseHelper::return_to_pool(ResourceManager::create_async<Kite>(m_id, m_parent), false);
    run_frames(5);
    EXPECT_EQ(m_bin->ChildCount(), 1);

    ResourceManager::preload_async<Kite>(m_id, 3);
    // Two requests for three kites raise the count from 1 to 4, not to 7, and without a frame in
    // between.
    ResourceManager::preload_async<Kite>(m_id, 3);
    EXPECT_EQ(m_bin->ChildCount(), 4);

    ResourceManager::unload(m_id);
    run_frames();
    EXPECT_EQ(m_bin->ChildCount(), 0);
}

TEST(ResourceID, SplitsAtTheLastDotComparesBothPartsAndHashesThePathAlone) {
    struct Case {
        std::string_view full_path, file_path, extension;
    };
    // The last dot of the whole path counts, even one in a folder's name: "Assets/Folder.old/File"
    // splits into "Assets/Folder" and ".old/File".
    for (const auto& [full_path, file_path, extension] :
         {Case{"Assets/Art/T_Icon.png", "Assets/Art/T_Icon", ".png"},
          Case{"Assets/Folder.old/File", "Assets/Folder", ".old/File"}}) {
        const ResourceID id(full_path);
        EXPECT_EQ(id.FilePath(), file_path) << full_path;
        EXPECT_EQ(id.FileExtension(), extension) << full_path;
    }

    const Testing::LogCapture log;
    EXPECT_TRUE(ResourceID("Assets/NoDot").IsNull());
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("No extension found for path Assets/NoDot")));

    const std::hash<ResourceID> hash;
    const ResourceID png("A", ".png"), mat("A", ".mat");
    // Ids that differ in their extension share a hash but are not equal, so a hash container keeps
    // both.
    EXPECT_EQ(hash(png), hash(mat));
    EXPECT_NE(png, mat);
    EXPECT_EQ(png, (ResourceIDT<Balloon>("A", ".png")));
    EXPECT_EQ(hash(ResourceID()), 0u);
    // An empty path hashes to 0 whatever the extension, just as the null id does.
    EXPECT_EQ(hash(ResourceID("", ".png")), 0u);

    // A path that does not begin with Assets is not addressable, but still counts as UI, and its
    // address leaves out the extension.
    const ResourceID outside("Prefabs/UI/Kite", ".prefab");
    EXPECT_FALSE(outside.IsAddressable());
    EXPECT_TRUE(outside.IsUI());
    EXPECT_EQ(outside.Address(), "Prefabs/UI/Kite");
    // An invalid world takes the second pattern and Main the first, with "X" put in place of {0}.
    EXPECT_EQ(ResourceIDTrel::create_prefab(WorldType::Invalid, "Main/{0}", "Festival/{0}", "X").FilePath(),
              "Festival/X");
    EXPECT_EQ(ResourceIDTrel::create_texture(WorldType::Main, "Main/{0}", "Festival/{0}", "X"),
              ResourceID("Main/X", ".png"));
}

TEST(SubAssetLoaderOperation, AnInstantiationThatGivesNothingFailsAsItsDependencyAndAnUnnamedOneHasAName) {
    const auto untyped = std::make_shared<SubAssetLoaderOperation<SceneObject>>(ResourceID(), false, Engine::Args());
    // The dependency itself succeeds but yields a null object, which has to count as a failure.
    const auto nothing = untyped->init(Engine::Operations::completed(Engine::Ref<SceneObject>()));
    ASSERT_EQ(nothing.Status(), Engine::OperationStatus::Failed);
    EXPECT_EQ(Engine::ErrorDetails::of(nothing.Failure()).message,
              "SubAssetLoaderOperation failed because one of its dependencies failed");
    EXPECT_EQ(nothing.DebugName(), "SubAssetLoaderOperation");

    // With a component type the message says that the scene object is missing, where the plain
    // version above blames a dependency.
    const auto typed =
        std::make_shared<SubAssetLoaderOperation<Kite>>(ResourceID("Assets/UI/Kite.prefab"), false, Engine::Args());
    const auto no_kite = typed->init(Engine::Operations::completed(Engine::Ref<SceneObject>()));
    EXPECT_THAT(Engine::ErrorDetails::of(no_kite.Failure()).message,
                testing::EndsWith("> failed because its scene object was not instantiated"));
    EXPECT_EQ(no_kite.DebugName(), "SubAssets (Assets/UI/Kite)");
    EXPECT_EQ(TaskOperation<>::start(Engine::Task<>(), "").DebugName(), "TaskOperation");
}

TEST(TaskOperation, AFunctionIsStartedWithItsTokenAndNoneFails) {
    Engine::TaskSource<int> source;
    const auto typed = TaskOperation<int>::start([&source] { return source.task(); }, "typed");
    EXPECT_FALSE(typed.IsDone());
    source.succeed(7);
    EXPECT_EQ(typed.Result(), 7);

    Engine::CancellationSource cancellation;
    Engine::CancellationToken given;
    // The coroutine has no point at which it suspends, so the operation has succeeded by the time
    // start() returns.
    const auto with_token = TaskOperation<>::start(
        [&given](Engine::CancellationToken token) -> Engine::Task<> {
            given = token;
            co_return;
        },
        cancellation.token(), "with token");
    EXPECT_EQ(with_token.Status(), Engine::OperationStatus::Succeeded);
    // Cancelling the source afterwards shows that the function was given the source's own token
    // and not an empty one.
    cancellation.cancel();
    EXPECT_TRUE(given.is_cancelled());

    // An empty function gives a failed operation with a message; start() itself does not throw.
    const auto none = TaskOperation<>::start(TaskOperation<>::TaskFunc(), "none");
    ASSERT_EQ(none.Status(), Engine::OperationStatus::Failed);
    EXPECT_THAT(Engine::ErrorDetails::of(none.Failure()).message, testing::HasSubstr("Task function is null"));
}

}  // namespace
}  // namespace Trel
