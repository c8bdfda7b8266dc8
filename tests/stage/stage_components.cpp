#include "stage/stage_components.h"

#include "engine/assets/catalogue/catalogue.h"
#include "engine/async/pending_work.h"
#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "engine/input/text_prompt.h"
#include "engine/loop/application.h"
#include "engine/net/network.h"
#include "engine/render/drawable.h"
#include "engine/scene/method_call.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/text/localization_manager.h"
#include "stage/gallery_view.h"
#include "stage/stage_festival.h"
#include "stage/stage_list.h"
#include "stage/stage_progression.h"
#include "stage/stage_rewards.h"
#include "stage/stage_shop.h"
#include "stage/stage_tutorials.h"
#include "stage/stage_worlds.h"
#include "support/first_start.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/map/investors/widget_lineage_locked.h"
#include "ui/map/investors/widget_lineage_vorsk.h"

namespace Testing {
namespace {

using namespace Engine;

/// A coloured box the size of its collider, which logs each touch that begins on it and may answer it with a call.
class StagePad : public Drawable {
public:
    static void describe(TypeInfo<StagePad>& type) {
        type.base<Drawable>().field("color", &StagePad::m_color).field("click", &StagePad::m_click);
    }

    void draw(Canvas& canvas) override {
        canvas.draw_box(turned_down(Owner().get_component<BoxCollider>()->LocalRect()), m_color);
    }

protected:
    void on_update() override {
        if (Input::Touches().empty()) return;
        const Touch touch = Input::Touches().front();
        if (touch.phase == TouchPhase::Began) {
            const auto hit = BoxCollider::pick(touch.position);
            m_press = hit && &hit->collider->Owner() == &Owner() ? Press{touch.position, FrameTime::Time()}
                                                                 : std::optional<Press>();
        }
        if (touch.phase != TouchPhase::Ended || !m_press) return;
        const Vec2 way = touch.position - m_press->position;
        Console::log(fmt::format("{} touched for {:.1f} s, moved {},{}", Name(), FrameTime::Time() - m_press->time,
                                 way.x, way.y));
        m_click();
    }

private:
    struct Press {
        Vec2 position;
        double time;
    };

    Color m_color;
    MethodCall m_click;
    std::optional<Press> m_press;
};

/// Logs what the program tells a scene, and counts the runs that ended with a quit.
class StageProbe : public Component {
public:
    static void describe(TypeInfo<StageProbe>& type) {
        type.base<Component>()
            .method("ask", &StageProbe::ask)
            .method("work", &StageProbe::work)
            .method("leave", &StageProbe::leave)
            .method("refuse_one_quit", &StageProbe::refuse_one_quit);
    }

protected:
    void on_start() override {
        Console::log(fmt::format("run {} on {} in {}, debug {}, roll {}", Preferences::get_int("Quits") + 1,
                                 Device::Platform(), Device::Locale(), Device::IsDebugBuild(),
                                 Random::Global().next_bits()));
        log_dated("started");
        Network::on_changed_event.subscribe(this, [](bool is_on) { Console::log(fmt::format("network {}", is_on)); });
        Application::add_quit_query({this, &StageProbe::may_quit});
    }

    void on_update() override {
        for (const Key key : enum_members<Key>()) {
            if (Input::was_key_released(key)) Console::log(fmt::format("key {}", key));
        }
        if (Input::Wheel().y != 0) Console::log(fmt::format("wheel {}", Input::Wheel().y));
        if (m_prompt && m_prompt->Status() != PromptStatus::Visible) {
            Console::log(fmt::format("prompt {} '{}'", m_prompt->Status(), m_prompt->Text()));
            m_prompt = nullptr;
        }
    }

    void on_application_pause(bool is_paused) override { log_dated(is_paused ? "paused" : "resumed"); }

    void on_application_quit() override {
        log_dated("quit");
        Preferences::set_int("Quits", Preferences::get_int("Quits") + 1);
    }

private:
    static void log_dated(std::string_view what) {
        Console::log(
            fmt::format("{} at {}", what, Clock::UtcNow().add_seconds(0.001).to_string("yyyy-MM-dd HH:mm:ss")));
    }

    static Routine work_for_frames(int count) {
        const PendingWork pending;
        const double start = Clock::RealSeconds();
        while (count-- > 0) co_await Wait::frame();
        Console::log(fmt::format("work took {} s", Clock::RealSeconds() - start));
    }

    void ask() { m_prompt = TextPrompt::open("Hi"); }
    void work() { start_routine(work_for_frames(20)); }
    void leave() { Application::quit(); }
    void refuse_one_quit() { m_may_quit = false; }
    bool may_quit() { return std::exchange(m_may_quit, true); }

    std::shared_ptr<TextPrompt> m_prompt;
    bool m_may_quit = true;
};

/// Starts the UI, and opens one screen and three popups on top of each other.
class StageViews : public Component {
protected:
    void on_start() override { start_routine(open_views()); }

private:
    static Routine open_views() {
        using namespace Trel;
        finish_first_start();
        UIManager::setup();
        ScreenManager::set_home_screen_id(ScreenID::from_name("TestHome"));
        UIManager::show({}, true);
        co_await Wait::seconds(1);
        ScreenManager::show(ScreenID::from_name("TestPlain"));
        co_await Wait::seconds(1);
        PopupManager::show(PopupID::from_name("PopupGenericMessage"), {"Good news", "Your shipment has arrived."});
        co_await Wait::seconds(1);
        PopupManager::show_confirmation_popup("Sell up?", "Sell the bakery and start again?",
                                              "Your advisors stay with you.", nullptr, nullptr);
        co_await Wait::seconds(1);
        UIManager::show_no_internet_popup();
    }
};

/// Speaks the language that the device's locale picks, as the game does at its start, for a scene that shows views
/// without booting the game.
class StageLanguage : public Component {
protected:
    void on_create() override { Trel::LocalizationManager::load_manager()->setup(); }
};

/// Boots the game as a player starts it, and once the HUD is up pays out as a reward would: the amount is credited at
/// once, and its icons fly from the middle of the screen to the counter.
class StageReward : public Component {
public:
    static void describe(TypeInfo<StageReward>& type) {
        type.base<Component>()
            .field("currency", &StageReward::m_currency)
            .field("amount", &StageReward::m_amount)
            .field("delay", &StageReward::m_delay)
            .field("ranks", &StageReward::m_ranks);
    }

protected:
    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(pay_routine());
        Catalogue::load_scene("Loading.prefab");
    }

private:
    Routine pay_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        co_await Wait::seconds(m_delay);
        const CurrencyDelta delta(CurrencyType(m_currency), m_amount, "Stage");
        CurrencyManager::add_amount(delta);
        FlyoffManager::show_flyoffs(&Owner(), delta, 0, Vec3(0), true);
        // As a claimed quest that completes the ranks would.
        if (m_ranks > 0) PlayerRankManager::CurrentWorldSpecific()->add_ranks(m_ranks);
    }

    std::string m_currency = "CurrencySoft";
    double m_amount = 100;
    float m_delay = 1;
    int m_ranks = 0;
};

/// Boots the game as a player starts it, and once the HUD is up opens the given popups one after another, each with
/// no arguments, for `seconds` or until it is closed. Then it opens the last of them with the quit question over it.
class StagePopups : public Component {
public:
    static void describe(TypeInfo<StagePopups>& type) {
        type.base<Component>().field("popups", &StagePopups::m_popups).field("seconds", &StagePopups::m_seconds);
    }

protected:
    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(show_routine());
        Catalogue::load_scene("Loading.prefab");
    }

private:
    Routine show_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        co_await Wait::seconds(1);
        for (const std::string& name : m_popups) {
            const PopupID popup = PopupID::from_name(name);
            PopupManager::show(popup);
            co_await Wait::seconds(0.5);
            for (double waited = 0; waited < m_seconds && PopupManager::is_active(popup); waited += 0.1)
                co_await Wait::seconds(0.1);
            PopupManager::dismiss_all();
            co_await Wait::seconds(1);
        }
        if (m_popups.empty()) co_return;
        PopupManager::show(PopupID::from_name(m_popups.back()));
        co_await Wait::seconds(1);
        PopupManager::show_quit_popup(UISource::NavigateBackwards);
    }

    std::vector<std::string> m_popups;
    float m_seconds = 3;
};

}  // namespace

void build_first_city_up_to(int slot) {
    using namespace Trel;
    const auto& manager = BusinessManager::CurrentWorldSpecific();
    for (int below = 0; manager && below <= slot; ++below) {
        BusinessSlot* built = manager->get_slot(LineageType::Lineage00, below);
        if (!built || built->Business()) continue;
        // A business above the lineage's first asks for its price first, which the player then held.
        const CurrencyDelta need = built->UnlockRequirement();
        if (!built->IsLineageBusiness() && need.IsValid() && !CurrencyManager::has_amount(need))
            CurrencyManager::add_amount(CurrencyDelta(need.CurrencyType(), need.Amount(), "Stage"));
        if (const auto choices = manager->get_business_choices(built)) {
            built->unlock(choices->BusinessIDA(), choices->LoadoutIndexA(), true);
            built->set_is_new(false);
        }
    }
}

namespace {

/// Boots the game as a player starts it, and once the HUD is up opens one view of the map's businesses: a screen or a
/// popup by name, with a slot of the current world's first lineage (by its index there) and a count, or neither.
class StageBusinessView : public Component {
public:
    static void describe(TypeInfo<StageBusinessView>& type) {
        type.base<Component>()
            .field("screen", &StageBusinessView::m_screen)
            .field("popup", &StageBusinessView::m_popup)
            .field("slot", &StageBusinessView::m_slot)
            .field("count", &StageBusinessView::m_count)
            .field("delay", &StageBusinessView::m_delay)
            .field("locked_lineage", &StageBusinessView::m_locked_lineage)
            .field("pay_after", &StageBusinessView::m_pay_after)
            .field("ranks", &StageBusinessView::m_ranks)
            .field("claimed", &StageBusinessView::m_claimed)
            .field("built", &StageBusinessView::m_built)
            .field("levels", &StageBusinessView::m_levels)
            .field("every", &StageBusinessView::m_every)
            .field("pay", &StageBusinessView::m_pay)
            .field("made_above", &StageBusinessView::m_made_above)
            .field("unlock_hud", &StageBusinessView::m_unlock_hud)
            .field("shop", &StageBusinessView::m_shop);
    }

protected:
    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(open_routine());
        Catalogue::load_scene("Loading.prefab");
    }

private:
    Routine open_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        co_await Wait::seconds(m_delay);
        // As a player further on: the boost and the trades open, and a reward of the first city's currency arrives.
        if (m_ranks > 0 && m_locked_lineage == LineageType::Invalid) {
            PlayerRankManager::CurrentWorldSpecific()->add_ranks(m_ranks);
        }
        // As a player who has claimed the rank's first quests: those after them take the slots.
        if (const auto& quests = QuestManager::WorldSpecificMain(); quests && m_claimed > 0) {
            quests->remove_all_quests("Stage");
            quests->set_next_quest(m_claimed);
            quests->fill_quest_slots();
        }
        if (m_unlock_hud) {
            ProfitBoostManager::set_is_unlocked(WorldType::Main, true);
            TradeManager::set_is_unlocked(true);
        }
        if (m_shop) {
            if (const auto& products = ProductManager::CurrentWorldSpecific()) products->set_is_unlocked(true);
        }
        if (m_pay > 0) {
            const CurrencyDelta delta(CurrencyType::get_currency_type(LineageType::Lineage00), m_pay, "Stage");
            CurrencyManager::add_amount(delta);
            FlyoffManager::show_flyoffs(&Owner(), delta, 0, Vec3(0), true);
        }
        Args args{UISource::NavigationButton};
        if (m_slot >= 0) {
            const auto& manager = BusinessManager::CurrentWorldSpecific();
            // As a player who built it, and those below it, in an earlier session.
            if (m_built) build_first_city_up_to(m_slot);
            // As a player who has made some of what the locked lot above would make, so that the lot shows its card.
            if (BusinessSlot* above =
                    manager && m_made_above > 0 ? manager->get_slot(LineageType::Lineage00, m_slot + 1) : nullptr)
                CurrencyManager::add_amount(CurrencyDelta(above->CurrencyTypeOutput(), m_made_above, "Stage"));
            if (BusinessSlot* slot = manager ? manager->get_slot(LineageType::Lineage00, m_slot) : nullptr) {
                if (!m_levels.empty()) start_routine(step_levels(slot->CurrencyTypePoweredBy()));
                args.push_back(slot);
            }
        }
        if (m_count > 0) args.push_back(m_count);
        if (!m_screen.empty()) ScreenManager::show(ScreenID::from_name(m_screen), args);
        if (!m_popup.empty()) PopupManager::show(PopupID::from_name(m_popup), args);
        if (m_locked_lineage != LineageType::Invalid) (void)open_locked_panel();
    }

    Routine step_levels(Trel::CurrencyType levels) {
        for (const double amount : m_levels) {
            Trel::CurrencyManager::set_amount(levels, amount, "Stage");
            Console::log(fmt::format("Stage: {} levels", amount));
            co_await Wait::seconds(m_every);
        }
    }

    /// The panel over a city never opened, as the map's tab bar shows it, for a player of the rank that the city asks
    /// for who has met its investor before; after `pay_after` seconds the player is paid what opening the city takes,
    /// as a reward would pay it. Once the city opens the panel goes, as the tab bar lets its own go.
    Task<> open_locked_panel() {
        using namespace Trel;
        LineageManager::on_lineage_unlocked_event.subscribe(this, &StageBusinessView::on_lineage_unlocked);
        WidgetLineageLocked::on_widget_lineage_locked_dismiss_event.subscribe(this,
                                                                              &StageBusinessView::on_panel_dismissed);
        WidgetLineageVorskIntroduction::suppress_lineage_intro(m_locked_lineage);
        if (m_ranks > 0) PlayerRankManager::CurrentWorldSpecific()->add_ranks(m_ranks);
        Ref<SceneObject> root(&HUD::Top()->Owner());
        while (root && root->Name() != "Root") root = root->Parent();
        const auto panel = co_await ResourceManager::create_async<WidgetLineageLocked>(
            ResourceID("Assets/Prefabs/UI/Map/WidgetLineageLocked", ".prefab"),
            root ? root->find_child("Screens/ScreenMap") : root);
        if (!panel) co_return;
        m_panel = panel;
        panel->Owner().set_active(true);
        co_await panel->populate_async(m_locked_lineage);
        panel->show();
        if (m_pay_after <= 0 || !panel->BusinessSlot()) co_return;
        co_await Wait::seconds(m_pay_after);
        const CurrencyDelta requirement = panel->BusinessSlot()->UnlockRequirement();
        CurrencyManager::add_amount(requirement.CurrencyType(), requirement.Amount(), "Stage");
    }

    void on_lineage_unlocked(Trel::WorldType, Trel::LineageType lineage) {
        Console::log(fmt::format("Stage: {} unlocked", Engine::enum_name(lineage)));
        if (m_panel && lineage == m_locked_lineage && !m_panel->IsDismissInProgress()) m_panel->dismiss();
    }

    void on_panel_dismissed(const Ref<Trel::WidgetLineageLocked>& panel) {
        if (!panel || panel != m_panel) return;
        m_panel = nullptr;
        panel->return_to_pool(true);
    }

    std::string m_screen, m_popup;
    int m_slot = -1;
    double m_count = 0;
    Trel::LineageType m_locked_lineage = Trel::LineageType::Invalid;
    Ref<Trel::WidgetLineageLocked> m_panel;
    float m_pay_after = 0;
    int m_ranks = 0;
    int m_claimed = 0;
    bool m_built = false;
    /// The levels that the business has, one after another, `every` seconds apart.
    std::vector<double> m_levels;
    float m_every = 2;
    double m_pay = 0;
    double m_made_above = 0;
    bool m_unlock_hud = false;
    /// Whether the shop of the current world opens as well.
    bool m_shop = false;
    /// After the game's first screen.
    float m_delay = 3;
};

/// Boots the game as a player starts it, and once the HUD is up opens the advisors as their unlock would, hands over
/// the contents of the given crates as their claim would, and three cards of each advisor of `cards` (whose popup it
/// opens for "PopupAdvisorInfo"), and may open the
/// information popup of one crate product of the shop ("free" for the free crate).
class StageAdvisors : public Component {
public:
    static void describe(TypeInfo<StageAdvisors>& type) {
        type.base<Component>()
            .field("crates", &StageAdvisors::m_crates)
            .field("cards", &StageAdvisors::m_cards)
            .field("crate_info", &StageAdvisors::m_crate_info)
            .field("popup", &StageAdvisors::m_popup)
            .field("built", &StageAdvisors::m_built)
            .field("ranks", &StageAdvisors::m_ranks)
            .field("delay", &StageAdvisors::m_delay);
    }

protected:
    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(open_routine());
        Catalogue::load_scene("Loading.prefab");
    }

private:
    Routine open_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        co_await Wait::seconds(m_delay);
        if (m_built >= 0) build_first_city_up_to(m_built);
        auto& ranks = *PlayerRankManager::CurrentWorldSpecific();
        if (ranks.Rank() < 1 + m_ranks) ranks.add_ranks(1 + m_ranks - ranks.Rank());
        AdvisorManager::set_is_unlocked(true);
        const auto& crates = CrateManager::CurrentWorldSpecific();
        for (const std::string& id : m_crates) {
            if (CrateBase* crate = crates ? crates->get_crate(id) : nullptr) crate->claim_reward("Stage");
        }
        for (const std::string& id : m_cards) {
            Advisor* advisor = AdvisorManager::get_world_specific(WorldType::Main)->get_advisor(id);
            if (!advisor) co_return Console::error("StageAdvisors: no advisor " + id);
            std::make_shared<RewardAdvisor>(advisor, 3, "Stage")->claim_reward("Stage");
            if (m_popup == "PopupAdvisorInfo") {
                PopupManager::show(PopupID::from_name(m_popup),
                                   {Engine::Ref<Advisor>(advisor), UISource::NavigationButton});
            }
        }
        const auto& products = ProductManager::CurrentWorldSpecific();
        if (m_crate_info.empty() || !products) co_return;
        // A player of later ranks has opened the shop, whose crates these are.
        if (m_ranks > 0 && !products->IsUnlocked()) {
            products->set_is_unlocked(true);
            co_await Wait::seconds(1);
        }
        std::shared_ptr<ProductCrate> product = m_crate_info == "free" ? products->FreeCrate() : nullptr;
        for (const auto& candidate : products->ProductsCrates()) {
            if (candidate && candidate->CrateID() == m_crate_info) product = candidate;
        }
        if (!product) co_return;
        if (m_popup == "PopupChooseCrate") {
            PopupManager::show(PopupID::from_name(m_popup), {product, UISource::PopupCrateInfo});
        } else if (m_popup == "PopupAutoclaimCrates") {
            // As a time warp that has collected the product's crate twice.
            RewardList crates;
            for (int i = 0; i < 2; ++i) crates.push_back(product->Crate()->create_reward({}, "Stage"));
            PopupManager::show(PopupID::from_name(m_popup), {std::make_shared<RewardProgressContainer>(crates)});
        } else {
            PopupManagerTrel::show_crate_info({product, UISource::NavigationButton});
        }
    }

    std::vector<std::string> m_crates;
    std::vector<std::string> m_cards;
    std::string m_crate_info;
    /// In place of the information popup.
    std::string m_popup;
    /// The first city's businesses built up to this slot, none below 0.
    int m_built = -1;
    /// Ranks above the first that the player holds at least.
    int m_ranks = 0;
    float m_delay = 3;
};

/// Once the HUD is up, asks for the hint of one kind at a business of the current world's first lineage (by its index
/// there), as the quest popup's hint button does, and again whenever that hint has gone, so that the arrow stands
/// there while the run looks at it.
class StageHint : public Component {
public:
    static void describe(TypeInfo<StageHint>& type) {
        type.base<Component>()
            .field("kind", &StageHint::m_kind)
            .field("slot", &StageHint::m_slot)
            .field("delay", &StageHint::m_delay);
    }

protected:
    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(hint_routine());
    }

private:
    Routine hint_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        co_await Wait::seconds(m_delay);
        const auto& manager = BusinessManager::CurrentWorldSpecific();
        BusinessSlot* slot = manager && m_slot >= 0 ? manager->get_slot(LineageType::Lineage00, m_slot) : nullptr;
        while (true) {
            if (!HintManager::is_active({m_kind})) {
                Engine::Args args;
                if (slot) args.push_back(slot);
                HintManager::show_hint(m_kind, args);
            }
            co_await Wait::frame();
        }
    }

    Trel::HintType m_kind = Trel::HintType::Invalid;
    int m_slot = -1;
    float m_delay = 3;
};

}  // namespace

void register_stage_types() {
    Types::add<GalleryView, StagePad, StageProbe, StageViews, StageReward, StagePopups, StageLanguage>();
    Types::add<StageOrderRow, StageList>();
    register_stage_progression_types();
    register_stage_tutorial_types();
    Types::add<StageBusinessView>();
    Types::add<StageAdvisors, StageHint>();
    register_stage_reward_types();
    register_stage_world_types();
    register_stage_festival_types();
    register_stage_shop_types();
    register_stage_tutorial_types();
}

}  // namespace Testing
