/*
 * Checks debug menu pages as plain data, without a display or a frame. The first tests insert
 * lines into a DebugMenuFunction and look at numbering, types, decoration, sorting and naming. The
 * registry test then describes classes through register_class, gathers secondary items by the
 * label of their target page, looks up tagged classes and lets their methods become lines of a
 * page. Secondary items have to be gathered before the methods are added, because they are handed
 * over in that step. The registry and the default refresh interval are static and outlive a single
 * page.
 */
#include <vector>

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/core/files.h"
#include "engine/input/clipboard.h"
#include "framework/diagnostics/debug_menu/debug_menu_function.h"
#include "framework/diagnostics/debug_menu/debug_menu_options.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using Type = DebugMenuLineType;

// Texts come back in the page's current order, so the result changes after a sort or a prioritised
// insert.
std::vector<std::string> names(const DebugMenuFunction& page) {
    std::vector<std::string> texts;
    for (const MenuFunction& line : page.FunctionList()) texts.push_back(line.Name);
    return texts;
}

// These builders do nothing because no page here is opened or refreshed. They serve to give pages
// an identity.
void build_first() {}
void build_second() {}

class DebugMenuPages : public ::testing::Test {
protected:
    DebugMenuPages() {
        App::register_types();
        Engine::ContentFiles::add_root(sandbox.Path());
        // With no settings in the file the default item format applies, which is where the
        // brackets in names such as [sub] come from.
        Engine::Files::write(sandbox.Path() / "data/DebugMenuOptions.xml", "<DebugMenuOptions/>").or_throw();
    }
    ~DebugMenuPages() override { Engine::ContentFiles::remove_root(sandbox.Path()); }

    Testing::Sandbox sandbox;
};

// Lines get IDs from 1 in the order of insertion. The fifth, at index 4, has priority 100000 + 4,
// which keeps unprioritised lines in order and behind small explicit priorities.
TEST_F(DebugMenuPages, LinesAreNumberedTypedAndDecoratedAsTheyAreInserted) {
    int runs = 0;
    DebugMenuFunction page(&build_first);
    page.insert_info("plain");
    page.insert_action("act", [&runs] { ++runs; });
    page.insert_menu("sub");
    // The two texts wrap the dashes, and the 1 appears as one leading space in the finished line.
    page.insert_separator("<", ">", 1);
    page.insert_separator();

    const auto& lines = page.FunctionList();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(names(page), (std::vector<std::string>{"plain", "act", "[sub]", " <----->", "-----"}));
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].ID, static_cast<int>(i) + 1);
    EXPECT_EQ(lines[0].LineItemType, Type::Info);
    EXPECT_EQ(lines[1].LineItemType, Type::Action);
    EXPECT_TRUE(lines[1].ShouldRefreshMenuOnAction);
    EXPECT_EQ(lines[2].LineItemType, Type::Info) << "a menu line without an action only copies its text";
    EXPECT_FALSE(lines[2].ShouldRefreshMenuOnAction);
    EXPECT_EQ(lines[4].Priority, 100004);

    lines[1].Function();
    EXPECT_EQ(runs, 1);
    lines[2].Function();
    EXPECT_EQ(Engine::Clipboard::Text(), "[sub]");

    page.insert_action("first", [] {}, false, 0);
    EXPECT_EQ(page.FunctionList().front().Name, "first");
    EXPECT_FALSE(page.FunctionList().front().ShouldRefreshMenuOnAction);
    // The line goes to the front because of priority 0, yet its ID is 6: an ID counts insertions
    // and says nothing about position.
    EXPECT_EQ(page.FunctionList().front().ID, 6);
    EXPECT_EQ(page.FunctionList()[1].Name, "plain") << "the unprioritised lines keep their order behind it";
}

TEST_F(DebugMenuPages, SortingAsAMenuGroupsByPriorityAndPutsTheFrameworkEntryLast) {
    DebugMenuFunction page(&build_first);
    // Priorities from 100000 up count as unprioritised, so alpha comes before zeta although its
    // number is higher. Equal priorities are ordered by text without regard to case, which puts
    // two a before Two b.
    const std::vector<std::pair<std::string, int>> rows{{"[Ostrik]", -1}, {"zeta", 100000}, {"alpha", 100001},
                                                        {"five", 5},      {"Two b", 2},     {"one", 1},
                                                        {"two a", 2},     {"three", 3}};
    for (const auto& [name, priority] : rows) page.insert_info(name, [] {}, priority);

    // Priorities 1 and 2 each form a block of their own, while 3 and 5 share one. The framework
    // entry is set apart at the end.
    const std::vector<std::string> expected{"one",  "-----", "two a", "Two b", "-----", "three",
                                            "five", "-----", "alpha", "zeta",  "-----", "[Ostrik]"};
    page.sort_as_menu();
    EXPECT_EQ(names(page), expected);
    // Refreshed menus may be sorted again, so separators must not pile up.
    page.sort_as_menu();
    EXPECT_EQ(names(page), expected) << "a second sort drops the separators of the first";
    const MenuFunction& separator = page.FunctionList()[1];
    EXPECT_EQ(separator.LineItemType, Type::Info);
    EXPECT_EQ(separator.ID, page.LineCount());
}

TEST_F(DebugMenuPages, SortingWithoutPrioritiesOrderedByTextOnly) {
    DebugMenuFunction same(&build_first);
    // The automatic priorities rise with each insert, but the sort treats them as equal and the
    // text alone decides.
    for (const char* name : {"b", "Zed", "C", "Élan", "a", "[Ostrik]"}) same.insert_info(name);
    same.sort_as_menu();
    EXPECT_EQ(names(same), (std::vector<std::string>{"a", "b", "C", "Élan", "Zed", "-----", "[Ostrik]"}))
        << "in the dictionary order of the culture: an accented letter sorts with its letter";

    DebugMenuFunction framework_only(&build_first);
    for (const char* name : {"Ostrik 1", "Ostrik 2"}) framework_only.insert_info(name);
    framework_only.sort_as_menu();
    EXPECT_EQ(names(framework_only), (std::vector<std::string>{"-----", "Ostrik 1"}));
}

TEST_F(DebugMenuPages, APageIsNamedByItsBuilder) {
    EXPECT_EQ(DebugMenuFunction(&build_first).Identifier(), DebugMenuFunction(&build_first).Identifier());
    EXPECT_NE(DebugMenuFunction(&build_first).Identifier(), DebugMenuFunction(&build_second).Identifier());
    // A given name wins over the one derived from the builder.
    EXPECT_EQ(DebugMenuFunction(&build_first, {}, "given").Identifier(), "given");

    EXPECT_EQ(DebugMenuFunction(&build_first).AutoRefreshInterval(), -1);
    // The default applies to pages built afterwards that pass no interval of their own. The page
    // with 0.5 keeps its value.
    DebugMenuFunction::set_default_auto_refresh_interval(1);
    EXPECT_EQ(DebugMenuFunction(&build_first).AutoRefreshInterval(), 1);
    EXPECT_EQ(DebugMenuFunction(&build_first, 0.5f).AutoRefreshInterval(), 0.5f);
}

// The registry

struct StaticPages {
    static inline int s_opened = 0;
    static void open_accounts() { ++s_opened; }
    static void open_network() { ++s_opened; }
    static void open_hidden() {}
    // The question is asked with the raw label, so it compares with Hidden and not with the
    // bracketed text.
    static bool is_available(const std::string& label) { return label != "Hidden"; }
    static inline std::vector<std::pair<std::string, size_t>> s_secondary_calls;
    // Records the label and the number of items per call, enough to see which pages were offered
    // secondary items and how often.
    static void add_secondary(const std::string& label, const std::vector<MenuFunction>& items) {
        s_secondary_calls.emplace_back(label, items.size());
    }
};

// The instance is made on the first call to get() and shared from then on. The registry reaches it
// through the entry of the base class, so a derived page does not have to name an accessor itself.
template <class T>
struct SingletonBase : Engine::Tracked {
    static T* get() {
        static T s_instance;
        return &s_instance;
    }
};

struct InstancePage : SingletonBase<InstancePage> {
    int opened = 0;
    void open() { ++opened; }
};

struct SecondaryPage {
    static void environment() {}
};

TEST_F(DebugMenuPages, TheRegistryTurnsTaggedMethodsIntoEntries) {
    // Network is registered twice on purpose. The second entry gets the suffix Cont'd so that two
    // lines of one page do not share a text.
    DebugMenuReflectionHelper::register_class<StaticPages>("framework", "StaticPages")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("open_accounts", {"Accounts", 1}, &StaticPages::open_accounts)
        .method("open_network", {"Network"}, &StaticPages::open_network)
        .method("open_network", {"Network"}, &StaticPages::open_network)
        .method("open_hidden", {"Hidden"}, &StaticPages::open_hidden)
        .is_main_menu_available(&StaticPages::is_available)
        .add_secondary_game_items(&StaticPages::add_secondary);
    // The accessor is registered under the base class name. InstancePage names that base as a
    // string below, which is how its instance is found.
    DebugMenuReflectionHelper::register_class<InstancePage>("framework", "SingletonBase")
        .instance(&SingletonBase<InstancePage>::get);
    DebugMenuReflectionHelper::register_class<InstancePage>("game", "InstancePage")
        .derives_from("SingletonBase")
        .method("open", {"Instance Page"}, &InstancePage::open);
    DebugMenuReflectionHelper::register_class<SecondaryPage>("tools", "SecondaryPage")
        .tag<DebugOstrikSecondaryFunctionClass>()
        .secondary("environment", {"Network", "Environment Settings", 0}, &SecondaryPage::environment)
        .secondary("environment", {"Nowhere", "Lost", 0}, &SecondaryPage::environment);
    // Orphan has an instance method but neither an accessor nor a base that offers one, so there
    // is no object to call it on.
    DebugMenuReflectionHelper::register_class<InstancePage>("game", "Orphan")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("open", {"Orphan"}, &InstancePage::open);
    // The tag alone is not enough: this class lies in a group that is not searched, and so the
    // tagged list below has two classes and not three.
    DebugMenuReflectionHelper::register_class<StaticPages>("elsewhere", "Unsearched")
        .tag<DebugMenuOstrikFunctionClass>();

    SecondaryMenuItems secondary;
    DebugMenuReflectionHelper::populate_secondary_ostrik_items(&secondary);
    ASSERT_EQ(secondary["Network"].size(), 1u);
    EXPECT_EQ(secondary["Network"][0].Name, "[Environment Settings]");
    // Secondary items are moved far back: the given priority 0 becomes 1000000, behind the
    // automatic range that starts at 100000.
    EXPECT_EQ(secondary["Network"][0].Priority, 1000000);
    // Items are filed under the page they belong to. Lost is the item's own label, so it is no
    // key, while Nowhere is.
    EXPECT_EQ(secondary["Lost"].size(), 0u);
    EXPECT_EQ(secondary["Nowhere"].size(), 1u) << "kept although no page has that label";

    const auto tagged = DebugMenuReflectionHelper::get_tagged_classes<DebugMenuOstrikFunctionClass>();
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->Name, "StaticPages");
    EXPECT_EQ(tagged[1]->Name, "Orphan");

    Testing::LogCapture log;
    DebugMenuFunction menu(&build_first);
    // Both passes run for both classes. The static pass adds the lines of StaticPages, and the
    // instance pass logs one error for Orphan and adds nothing.
    for (const DebugMenuClass* class_type : tagged) {
        DebugMenuReflectionHelper::add_tagged_static_methods(*class_type, &menu, &secondary);
        DebugMenuReflectionHelper::add_tagged_instanced_methods(*class_type, &menu, &secondary);
    }
    EXPECT_EQ(names(menu), (std::vector<std::string>{"[Accounts]", "[Network]", "[Network Cont'd]", "[Hidden]"}));
    // An unavailable entry is still inserted. Its predicate is asked later, so availability can
    // change without building the page again.
    EXPECT_FALSE(menu.FunctionList()[3].AllowedState());
    EXPECT_TRUE(menu.FunctionList()[1].AllowedState());
    EXPECT_EQ(StaticPages::s_secondary_calls,
              (std::vector<std::pair<std::string, size_t>>{{"Network", 1}, {"Network", 1}}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Orphan.open. Non static methods must be in a singleton class"), std::string::npos);

    menu.FunctionList()[0].Function();
    EXPECT_EQ(StaticPages::s_opened, 1);

    // An instance method runs on the instance that a registered base class gives.
    const DebugMenuClass* instance_page = nullptr;
    for (const DebugMenuClass* class_type :
         DebugMenuReflectionHelper::get_tagged_classes<DebugMenuOstrikFunctionClass>())
        if (class_type->Name == "InstancePage") instance_page = class_type;
    EXPECT_EQ(instance_page, nullptr) << "it has no class tag of its own";
    // Registering the name again extends the existing entry: the method and the base given earlier
    // are still there, now with a tag that makes the class findable.
    DebugMenuReflectionHelper::register_class<InstancePage>("game", "InstancePage").tag<DebugMenuMainFunctionClass>();
    const auto main_classes = DebugMenuReflectionHelper::get_tagged_classes<DebugMenuMainFunctionClass>();
    ASSERT_EQ(main_classes.size(), 1u);
    DebugMenuFunction main(&build_second);
    // Passing null for the secondary items is allowed and means there are none to add, while a
    // null menu below is logged and returned as null.
    DebugMenuReflectionHelper::add_tagged_instanced_methods(*main_classes[0], &main, nullptr);
    ASSERT_EQ(names(main), std::vector<std::string>{"[Instance Page]"});
    main.FunctionList()[0].Function();
    EXPECT_EQ(InstancePage::get()->opened, 1);

    EXPECT_EQ(DebugMenuReflectionHelper::add_tagged_static_methods(*tagged[0], nullptr, nullptr), nullptr);
    EXPECT_EQ(log.Errors().back(), "DebugMenuReflectionHelper: add_tagged_static_methods: invalid menu passed.");
}

}  // namespace
}  // namespace Ostrik
