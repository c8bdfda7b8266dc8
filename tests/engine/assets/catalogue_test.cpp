/*
 * Tests the asset catalogue against real files. LocalCatalogue writes content into a temporary
 * folder and adds it as a content root; RemoteCatalogue builds on it, packs a second folder with
 * the packer script and serves the result from a test server. Requests return handles, which a
 * test either watches frame by frame or passes through finished(), and captured log errors show
 * what was reported. Byte counts in the remote tests are sums of the small files written by the
 * fixture.
 */
#include "engine/assets/catalogue/catalogue.h"

#include <gmock/gmock.h>

#include "engine/assets/catalogue/instance_provider.h"
#include "engine/assets/content_check.h"
#include "engine/assets/content_files.h"
#include "engine/assets/template.h"
#include "engine/crypto/hash.h"
#include "engine/device/folders.h"
#include "engine/device/settings.h"
#include "engine/net/network.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/test_server.h"

using namespace Engine;
using enum OperationStatus;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

template <class Handle>
Handle finished(Handle handle) {
    // Runs pending work and hands the handle back, so a test can read its status in one
    // expression. A handle that is still open fails the test without stopping it.
    Testing::finish_pending_work();
    EXPECT_TRUE(handle.IsDone());
    return handle;
}

// Instances come out inactive, which is how a test can tell that this provider made them and not
// the default one.
struct InactiveProvider : InstanceProvider {
    Ref<SceneObject> provide_instance(LoadHandle<Template> source, Ref<SceneObject> parent) override {
        return source.Result()->instantiate_inactive(parent);
    }
    void release_instance(Ref<SceneObject> instance) override {
        ++releases;
        instance->destroy();
    }

    int releases = 0;
};

}  // namespace

class LocalCatalogue : public testing::Test {
protected:
    LocalCatalogue() {
        write("views/Probe/Tree.xml", R"(<Object><Object name="Leaf"/></Object>)");
        write("views/Probe/Park.xml", R"(<Scene><Object name="Pond"/></Scene>)");
        ContentFiles::add_root(m_content.Path());
    }

    void write(const std::string& name, std::string_view text) {
        // or_throw() stops a test at a failed write, before it can go on to blame the catalogue
        // for the missing file.
        Files::write(m_content.Path() / name, text).or_throw();
    }

    Testing::TemporaryFolder m_content;
    Testing::LogCapture m_log;
};

TEST_F(LocalCatalogue, AFirstLoadTakesAFrameAndAFurtherOneNone) {
    EXPECT_EQ(Catalogue::download_size("Probe/Tree.prefab").Status(), Succeeded);
    EXPECT_EQ(Catalogue::download_size("Probe/Bush.prefab").Status(), Failed);
    const auto first = Catalogue::load<Template>("Probe/Tree.prefab");
    EXPECT_FALSE(first.IsDone());
    Testing::run_frames(1);
    ASSERT_TRUE(first.Result());

    const auto second = Catalogue::load<Template>("Probe/Tree.prefab");
    // Each handle has a claim of its own: releasing the first, even twice, must not take the asset
    // from the second.
    first.release();
    first.release();
    EXPECT_TRUE(second.IsValid());
    EXPECT_EQ(second.Result(), first.Result());
    // With the template already loaded, the instance is there within the call and no frame has to
    // run.
    EXPECT_TRUE(Catalogue::instantiate("Probe/Tree.prefab").Result()->find_child("Leaf"));
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(LocalCatalogue, MissingAndFaultyAssetsFailAndAreLogged) {
    write("views/Probe/Broken.xml", "<Object>\n<NoSuchClass/></Object>");
    // Stands for the current scene, which has to stay when the load of another one fails.
    const auto stays = SceneObject::create("Stays");
    EXPECT_EQ(finished(Catalogue::instantiate("Probe/Bush.prefab")).Status(), Failed);
    EXPECT_EQ(finished(Catalogue::instantiate("Probe/Broken.prefab")).Status(), Failed);
    EXPECT_EQ(finished(Catalogue::load_scene("Probe/Broken")).Status(), Failed);
    EXPECT_EQ(finished(Catalogue::download({"no_such_label"})).Status(), Failed);
    EXPECT_TRUE(stays);
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("Probe/Bush.prefab"), HasSubstr("Broken.xml:2"),
                                            HasSubstr("Broken.xml:2"), HasSubstr("no_such_label")));
}

TEST_F(LocalCatalogue, InstancesGoBackToTheirProviderOnce) {
    const auto provider = std::make_shared<InactiveProvider>();
    Catalogue::set_instance_provider(provider);
    const auto parent = SceneObject::create("Parent");
    const auto doomed = SceneObject::create("Doomed");
    const auto orphan = Catalogue::instantiate("Probe/Tree.prefab", doomed);
    const auto by_handle = Catalogue::instantiate("Probe/Tree.prefab", parent);
    const auto by_instance = Catalogue::instantiate("Probe/Tree.prefab", parent);
    // This handle is dropped without a release, so its instance is the one child left at the end.
    Catalogue::instantiate("Probe/Tree.prefab", parent);
    // The parent goes before the first load has had its frame, so the request for orphan has to
    // fail while the other three succeed.
    doomed->destroy_now();
    Testing::run_frames(1);
    EXPECT_EQ(orphan.Status(), Failed);
    EXPECT_EQ(parent->ChildCount(), 3);
    EXPECT_FALSE(by_handle.Result()->IsActiveSelf());

    by_handle.release();
    EXPECT_TRUE(Catalogue::release_instance(by_instance.Result()));
    // The instance was already given back through release_instance(), so this must not reach the
    // provider again. The parent did not come from the catalogue and is refused, which leaves the
    // count at 2.
    by_instance.release();
    EXPECT_FALSE(Catalogue::release_instance(parent));
    Testing::run_frames(1);
    EXPECT_EQ(provider->releases, 2);
    EXPECT_EQ(parent->ChildCount(), 1);
}

TEST_F(LocalCatalogue, ASceneNeverReplacesItsCallerInsideTheCall) {
    // By the second round the scene's file has been loaded once. Even if its content is at hand by
    // then, the caller has to live until the call has returned.
    for (int round = 0; round < 2; ++round) {
        const auto caller = SceneObject::create("Caller");
        const auto scene = Catalogue::load_scene("Probe/Park");
        EXPECT_TRUE(caller);
        EXPECT_EQ(finished(scene).Status(), Succeeded);
        EXPECT_FALSE(caller);
        EXPECT_TRUE(Scene::find("Pond"));
    }
}

TEST_F(LocalCatalogue, SettingsDelayAndFailLoads) {
    Settings::set("content.delay", "*Tree.prefab");
    Settings::set("content.delay_seconds", "0.5");
    // The value is a list of patterns separated by commas, and the question mark lets rank? match
    // rank1.
    Settings::set("content.fail", "nothing, rank?");
    const auto slow = Catalogue::load<Template>("Probe/Tree.prefab");
    // Finishing this handle does not wait out the delay of the other one, which is still open 0.4
    // s later and done by 0.6 s.
    EXPECT_EQ(finished(Catalogue::download({"rank1"})).Status(), Failed);
    Testing::run_seconds(0.4);
    EXPECT_FALSE(slow.IsDone());
    Testing::run_seconds(0.2);
    EXPECT_EQ(slow.Status(), Succeeded);
}

TEST_F(LocalCatalogue, TheContentCheckListsEachFaultOnce) {
    write("views/Probe/Part.xml", "<Object>\n<NoSuchClass/></Object>");
    write("views/Probe/User.xml", R"(<Object><Use template="Probe/Part"/></Object>)");
    write("data/Probe/Cut.xml", "<Palette");
    ContentCheck check;
    // A check can report through the console or, like the next one, by throwing; both end up as
    // faults, under the check's name or the file's.
    check.add_check("Probe prices", [] { Console::error("too high"); });
    check.add_instance_check([](SceneObject& instance) {
        if (instance.find_child("Pond")) throw Error("no ponds");
    });

    auto faults = check.run();
    // The run also covers content from outside this test, so the list is cut down to what names
    // Probe.
    std::erase_if(faults, [](const std::string& fault) { return fault.find("Probe") == std::string::npos; });
    // User.xml includes the broken Part.xml, yet the fault appears once, under the file that holds
    // it.
    EXPECT_THAT(faults, ElementsAre(HasSubstr("data/Probe/Cut.xml:1"), "views/Probe/Park.xml: no ponds",
                                    HasSubstr("views/Probe/Part.xml:2"), "Probe prices: too high"));
    // Instances opened for checking must not stay behind in the scene.
    EXPECT_FALSE(Scene::find("Pond"));
}

TEST_F(LocalCatalogue, TheContentCheckListsWhatNothingNames) {
    write("views/Refs/Kit/Knob.xml", "<Object/>");
    write("views/Refs/Stray.xml", "<Object/>");
    write("views/Refs/Opened.xml", "<Object/>");
    write("views/Refs/Classy.xml", "<Object/>");
    write("views/Refs/Selfish.xml", R"(<Object name="Selfish"/>)");
    write("views/Refs/User.xml", R"(<Object><Use template="Refs/Kit/Knob"/></Object>)");
    // Matches are by case, so this lower-case word does not count as a use of Stray.xml.
    write("data/Refs/Notes.txt", "the stray knob");
    ContentCheck check;
    check.list_unreferenced(Template::KIND);
    // Gone has no file behind it, so naming it here is a fault as well as a reference.
    check.add_references([] { return std::vector<std::string>{"Refs/Opened.prefab", "Refs/Gone"}; });
    // With false the names count as references but may lack a file, so Abstract raises no fault.
    check.add_references([] { return std::vector<std::string>{"Refs/Classy", "Refs/Abstract.prefab"}; }, false);

    auto faults = check.run();
    std::erase_if(faults, [](const std::string& fault) { return fault.find("Refs/") == std::string::npos; });
    EXPECT_THAT(faults, ElementsAre("references: the code opens 'Refs/Gone', which no content file holds"));
    std::vector<std::string> unreferenced = check.Unreferenced();
    std::erase_if(unreferenced, [](const std::string& file) { return file.find("Refs/") == std::string::npos; });
    // A word names an asset by its last step, case and all; the asset's own file does not count.
    EXPECT_THAT(unreferenced, ElementsAre("views/Refs/Selfish.xml", "views/Refs/Stray.xml", "views/Refs/User.xml"));
}

/// The device has the catalogue but none of the packed files, which the real packer makes from a folder of their own.
class RemoteCatalogue : public LocalCatalogue {
protected:
    RemoteCatalogue() {
        // The last group takes in every file but is not marked for download, so asking for it adds
        // nothing to the sizes expected below.
        write("catalogue.xml", R"(<Catalogue version="2027.01">
              <Group id="fair" labels="fair, outing" files="*/Fair/*" download="true"/>
              <Group id="zoo" labels="outing" files="*/Zoo/*" download="true"/>
              <Group id="rest" labels="rest" files="*"/></Catalogue>)");
        // Sizes to keep in mind: 9 bytes here and 6 for the ticket make 15 for the fair, and the 5
        // of the map bring the outing to 20.
        Files::write(m_studio.Path() / "views/Fair/Wheel.xml", "<Object/>").or_throw();
        Files::write(m_studio.Path() / "data/Zoo/Map.txt", "lions").or_throw();
        publish(TICKET);
        // Gives the device the list of packs but not the packs. It can be copied only after
        // publish() has made it.
        write("packs/catalog_2027.01.xml", *Files::read_text(m_packs / "catalog_2027.01.xml"));

        m_server.handle("/*", [this](const auto& request) {
            // Reads the folder anew for each request, so whatever publish() last packed is served
            // without restarting the server.
            const auto file = Files::read_text(m_packs / request.target.substr(1));
            return Testing::TestServer::Reply{.status = file ? 200 : 404, .body = file.value};
        });
        Settings::set("content.url", m_server.url("/"));
    }

    void publish(const std::string& ticket) {
        Files::write(m_studio.Path() / "data/Fair/Ticket.bytes", ticket).or_throw();
        const auto command = fmt::format("python3 '{}' '{}' '{}' '{}'", ContentFiles::find("pack.py")->string(),
                                         m_packs.string(), m_studio.Path().string(), m_content.Path().string());
        // An ASSERT leaves this function only; the constructor or test that called it goes on.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    static std::int64_t size_of(const std::string& key) { return Catalogue::download_size(key).Result(); }
    static Bytes ticket() { return finished(Catalogue::load_bytes("Fair/Ticket.bytes")).Result(); }

    // The length is given because the text begins with a zero byte, at which a plain conversion
    // would stop. Together with 0xff it shows that bytes pass through unchanged.
    const std::string TICKET{"\0\xff one", 6};
    Testing::Sandbox m_sandbox;
    Testing::TemporaryFolder m_studio;
    // Has to be declared after m_studio, since members are initialised in order of declaration.
    const Path m_packs = m_studio.Path() / "packs";
    Testing::TestServer m_server;
};

TEST_F(RemoteCatalogue, DownloadsEachPackOnceAndClearsIt) {
    std::vector<std::string> urls;
    Catalogue::set_web_request_hook([&](const std::string& url) { urls.push_back(url); });
    EXPECT_EQ(finished(Catalogue::initialise()).Status(), Succeeded);
    EXPECT_EQ(size_of("outing"), 20);
    // A file is fetched with its whole pack, so the wheel costs 15 bytes and not its own 9.
    EXPECT_EQ(size_of("Fair/Wheel.prefab"), 15);
    EXPECT_THAT(Catalogue::locations("fair").Result(),
                ElementsAre(testing::FieldsAre("Fair/Ticket.txt"), testing::FieldsAre("Fair/Wheel.prefab")));

    // The labels overlap, since the fair also belongs to the outing, but its pack counts once: 20
    // bytes in total.
    const auto download = Catalogue::download({"fair", "outing", "rest"});
    // Asked for while the download is under way, the wheel shares it; the list of addresses below
    // shows no second request for the pack.
    const auto wheel = Catalogue::instantiate("Fair/Wheel.prefab");
    EXPECT_EQ(download.DownloadStatus().total_bytes, 20);
    EXPECT_EQ(download.DownloadStatus().Percent(), 0);
    // Percent() runs from 0 to 1, not to 100.
    EXPECT_EQ(finished(download).DownloadStatus().Percent(), 1);
    EXPECT_TRUE(wheel.Result());
    EXPECT_EQ(ticket(), to_bytes(TICKET));
    EXPECT_EQ(size_of("outing"), 0);
    // The hash matches the list already on the device, so the list itself is not requested, and
    // each pack costs one request.
    EXPECT_THAT(
        urls, ElementsAre(m_server.url("/catalog_2027.01.hash"), HasSubstr("/fair_assets_all_"), EndsWith(".bundle")));

    Catalogue::clear_downloads("fair");
    // Clearing the fair leaves the zoo's 5 bytes in place, so 15 of the 20 are needed again.
    EXPECT_EQ(size_of("outing"), 15);
    Catalogue::clear_all_downloads();
    EXPECT_EQ(size_of("outing"), 20);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(RemoteCatalogue, ABadAnswerInstallsNothingAndCanBeRetried) {
    using Fault = Testing::TestServer::Fault;
    // One case for each way to fail: an error status, a body of the wrong size, one of the right
    // size with other content, and an answer cut short, which has no complete response and so
    // reports 0.
    const std::pair<Testing::TestServer::Reply, int> cases[] = {{{.status = 503}, 503},
                                                                {{.body = "tigers"}, 200},
                                                                {{.body = "lambs"}, 200},
                                                                {{.body = "lions", .fault = Fault::CutShort}, 0}};
    for (const auto& [reply, code] : cases) {
        m_server.answer("/zoo_*", reply);
        const auto download = finished(Catalogue::download({"outing"}));
        const RemoteError& error = deref(RemoteError::find_in(download.Failure()));
        EXPECT_EQ(error.ResponseCode(), code);
        EXPECT_THAT(error.Url(), HasSubstr("/zoo_assets_all_"));
        // Still the full 5 bytes, so nothing of the bad answer was kept.
        EXPECT_EQ(size_of("outing"), 5);
    }
    m_server.answer("/zoo_*", {.body = "lions"});
    // Loading an asset fetches its pack when needed, so no separate download has to come first.
    EXPECT_EQ(finished(Catalogue::load<TextAsset>("Zoo/Map.txt")).Result()->Text(), "lions");
}

TEST_F(RemoteCatalogue, AnUpdateAndItsPacksServeOfflineUntilTheCacheIsDamaged) {
    ASSERT_EQ(finished(Catalogue::download({"fair"})).Status(), Succeeded);
    publish("two");
    EXPECT_TRUE(finished(Catalogue::update()).Result());
    // The ticket is now 3 bytes, which with the wheel's 9 makes 12.
    EXPECT_EQ(size_of("fair"), 12);
    ASSERT_EQ(finished(Catalogue::download({"fair"})).Status(), Succeeded);

    Network::set_is_on(false);
    // The updated list and its pack come from the cache, as the new ticket shows.
    EXPECT_EQ(finished(Catalogue::initialise()).Status(), Succeeded);
    EXPECT_EQ(ticket(), to_bytes("two"));

    const auto stored = *Files::list(Folders::Cache(), "Ticket.bytes", Files::Depth::Recursive);
    // A single file means that the ticket of the previous version is gone from the cache.
    ASSERT_EQ(stored.size(), 1u);
    // The damaged text is as long as the real one, so its size cannot give it away.
    Files::write(stored[0], "ten").or_throw();
    finished(Catalogue::initialise());
    // One bad file makes the whole pack due again, wheel included.
    EXPECT_EQ(size_of("fair"), 12);
}

TEST_F(RemoteCatalogue, AListThatCouldLeaveTheCacheIsRefused) {
    // The names step upwards, start at the root or have an empty step, and the last two put the
    // same trouble into the group's id.
    const std::pair<const char*, const char*> cases[] = {
        {"fair", "../../escape"}, {"fair", "/tmp/escape"}, {"fair", "data//a"}, {"..", "data/a"}, {"a/b", "data/a"}};
    for (const auto& [group, name] : cases) {
        const auto list = fmt::format(
            R"(<Packs><Pack group="{}" version="1"><File name="{}" size="1" sha256=""/></Pack></Packs>)", group, name);
        // The hash fits the list, so the refusal has to come from the names and not from a
        // mismatch.
        m_server.answer("/*.hash", {.body = to_hex(Crypto::sha256(as_bytes(list)))});
        m_server.answer("/*.xml", {.body = list});
        EXPECT_EQ(finished(Catalogue::update()).Status(), Failed) << group << ' ' << name;
    }
    // This list is harmless but does not fit the hash still being served, so it is refused too.
    m_server.answer("/*.xml", {.body = "<Packs/>"});
    EXPECT_EQ(finished(Catalogue::update()).Status(), Failed);
    // After the refusals the first list is still in force, with its 15 bytes for the fair.
    EXPECT_EQ(size_of("fair"), 15);
}
