/*
 * Runs a shop crate in two forms: one bought with premium currency and a free one that refills
 * over time. An empty crate id at setup selects the free form, and from then on the presence of
 * m_cooldown separates the two. Held count, sequence positions and timer live in the save system,
 * while m_crate_id and m_crate mirror the crate that comes next. Opening goes through open_crate,
 * which grants the reward, books the crate as taken and moves on to the next in the sequence.
 * refresh_cooldown has to be called repeatedly, as it is what turns elapsed time into crates.
 */
#include "game/shop/crates/product_crate.h"

#include "framework/config/ab_variables.h"
#include "framework/foundation/math/random_helper.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/shop/crates/product_crates_manager.h"
#include "game/shop/prices/product_price_manager.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {
namespace {

using Ostrik::ABVariables;

// These suffixes are part of the save keys: changing one would cut players off from the progress
// stored under it.
constexpr std::string_view SUFFIX_COOLDOWN = "::Cooldown";
constexpr std::string_view SUFFIX_FREE_CRATE_INDEX = "::FreeCrateIndex";
constexpr std::string_view SUFFIX_FREE_CRATE_FTUE_INDEX = "::FreeCrateFTUEIndex";
constexpr std::string_view SUFFIX_NUM_FREE_AVAILABLE = "::NumFreeAvailable";

}  // namespace

void ProductCrate::setup(Trel::WorldType world_type, Text instance_id, Text crate_id) {
    m_crate_id = crate_id;
    // The price is settled before the shared setup runs, because patch and other methods tell the
    // free crate by it.
    if (crate_id.empty()) {
        m_price.set_free();
    } else {
        const auto& prices = ProductPriceManager::get_world_specific(world_type);
        m_price.set_currency(CurrencyType::CURRENCY_PREMIUM, prices->get_currency_premium_cost_per_value(crate_id),
                             REWARD_SOURCE_PREMIUM);
    }
    setup(world_type, instance_id);
    if (!m_price.IsFree()) return find_crate();

    m_cooldown.emplace(get_save_key(SUFFIX_COOLDOWN));
    if (!ProductManager::get_world_specific(world_type)->IsUnlocked()) return;
    // Chosen before the timer is refreshed, so that listeners of the cooldown event meet a crate
    // that has already been looked up.
    refresh_free_crate();
    refresh_cooldown();
}

void ProductCrate::cache_save_keys() {
    ProductBase::cache_save_keys();
    m_save_key_free_crate_index = get_save_key(SUFFIX_FREE_CRATE_INDEX);
    m_save_key_free_crate_ftue_index = get_save_key(SUFFIX_FREE_CRATE_FTUE_INDEX);
    m_save_key_num_free_available = get_save_key(SUFFIX_NUM_FREE_AVAILABLE);
}

void ProductCrate::patch() {
    ProductBase::patch();
    // A premium crate has no refill state to carry over from the shared keys.
    if (!m_price.IsFree()) return;
    constexpr auto COPY = SavePatchType::CopyOld;
    SaveSystem::patch_double(get_shared_save_key(SUFFIX_COOLDOWN), get_save_key(SUFFIX_COOLDOWN), COPY);
    for (const Text suffix : {SUFFIX_FREE_CRATE_INDEX, SUFFIX_FREE_CRATE_FTUE_INDEX, SUFFIX_NUM_FREE_AVAILABLE}) {
        SaveSystem::patch_int(get_shared_save_key(suffix), get_save_key(suffix), COPY);
    }
}

void ProductCrate::reset_world() {
    if (!m_cooldown) return;
    // Both positions go back to 0 before refresh_free_crate reads them at the end. The world
    // restarts with one crate in hand and a full timer.
    set_free_crate_index(0);
    set_free_crate_ftue_index(0);
    set_num_free_available(1);
    m_cooldown->start(FreeCrateCooldown(), true);
    refresh_free_crate();
}

void ProductCrate::find_crate() {
    m_crate = CrateManager::get_world_specific(WorldType())->get_crate(m_crate_id);
    if (!m_crate)
        Ostrik::DebugManager::log_error(CATEGORY, fmt::format("Could not find crate with ID [{}]", m_crate_id));
}

// Buying

bool ProductCrate::IsVideoBonusEnabled() {
    // The roll is kept, so asking again gives the same answer until finalize_purchase clears it.
    if (!m_is_video_bonus_enabled) {
        const auto& chance = WorldType() == Trel::WorldType::Main
                                 ? ABVariables::CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_CHANCE
                                 : ABVariables::CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_CHANCE;
        m_is_video_bonus_enabled = Ostrik::RandomHelper::chance_check(chance->Value());
    }
    return *m_is_video_bonus_enabled;
}

std::string ProductCrate::MetricsID() const {
    // The free crate's id changes along its sequence, so metrics get one fixed name for it.
    return m_price.IsFree() ? std::string(METRICS_NAME_FREE_CRATE) : m_crate_id;
}

std::optional<ProductReceipt> ProductCrate::build_receipt(Text ui_location, Text ui_source) const {
    return create_receipt(m_crate_id, ui_location, ui_source);
}

std::shared_ptr<RewardBase> ProductCrate::finalize_purchase(Text ui_location, Text ui_source,
                                                            const Engine::Args& args) {
    if (!m_crate) {
        Ostrik::DebugManager::log_error(CATEGORY, "Crate is null");
        return nullptr;
    }
    // Built before opening: for the free crate, open_crate replaces m_crate_id with the next one,
    // and a later receipt would name the wrong crate.
    const auto receipt = build_receipt(ui_location, ui_source).value();
    const auto reward = open_crate(RewardSource(), {share(this), args.get(IncentRewardStatus::Invalid)});
    m_is_video_bonus_enabled.reset();
    return complete_purchase(reward, receipt);
}

std::shared_ptr<RewardBase> ProductCrate::open_crate(Text source, const Engine::Args& args) {
    const auto reward = std::make_shared<RewardCrate>(m_crate, 1);
    reward->claim_reward(source, args);
    // Comes after the reward is made and claimed, since it may point m_crate at the next crate.
    // Without a cooldown, as for a premium crate, it returns at once.
    claim_free_crate();
    return reward;
}

// The free crate

double ProductCrate::FreeCrateCooldown() const {
    return WorldType() == Trel::WorldType::Main ? FREE_CRATE_COOLDOWN : FREE_CRATE_COOLDOWN_FESTIVAL;
}

int ProductCrate::FreeCrateLimit() {
    // Looked up on every call, so the limit can drop below the held count when VIP ends;
    // IsNumFreeMaxed therefore tests with >=.
    return VIPManager::IsActive() ? VIPManager::Settings()->FreeCrateLimit() : MAX_NUM_FREE_CRATES_NO_VIP;
}

int ProductCrate::NumFreeAvailable() const {
    return SaveSystem::get_int(m_save_key_num_free_available);
}

int ProductCrate::FreeCrateIndex() const {
    return SaveSystem::get_int(m_save_key_free_crate_index);
}

int ProductCrate::FreeCrateFTUEIndex() const {
    return SaveSystem::get_int(m_save_key_free_crate_ftue_index);
}

void ProductCrate::set_num_free_available(int count) {
    if (count >= 0) SaveSystem::set_int(m_save_key_num_free_available, count);
}

void ProductCrate::set_free_crate_index(int index) {
    SaveSystem::set_int(m_save_key_free_crate_index, index);
}

void ProductCrate::set_free_crate_ftue_index(int index) {
    SaveSystem::set_int(m_save_key_free_crate_ftue_index, index);
}

void ProductCrate::refresh_cooldown() {
    if (!m_cooldown) return;
    // Example for the main world with none held and a limit of 2: a timer that ended 30000 seconds
    // ago restarts to end 15600 ago, then 1200 ago. That adds two crates, and the loop stops at
    // the limit with the timer idle.
    while (!m_cooldown->IsActive() && !IsNumFreeMaxed()) {
        // Each period starts where the last one ended, so that time away earns crates too.
        const double last_end = m_cooldown->TimeReset();
        // With no earlier end on record, the period starts at the current time; the crate is added
        // all the same.
        m_cooldown->start(FreeCrateCooldown(), true, last_end > 0 ? last_end : TimeManager::CurrentTime());
        set_num_free_available(NumFreeAvailable() + 1);
        if (!m_crate) refresh_free_crate();
        on_cooldown_changed_event.raise(share(this));
    }
    // Not for a crate that was looked for in vain: that would be logged in every frame.
    if (!m_has_chosen_free_crate) refresh_free_crate();
}

void ProductCrate::refresh_free_crate() {
    if (!m_cooldown) return;
    const auto& sequence = ProductCratesManager::get_world_specific(WorldType());
    m_crate_id = sequence->get_crate_ftue(FreeCrateFTUEIndex());
    // The FTUE sequence goes first. An empty id from it means that it has no entry at this index,
    // and the regular sequence takes over.
    if (m_crate_id.empty()) m_crate_id = sequence->get_crate(FreeCrateIndex());
    m_has_chosen_free_crate = true;
    find_crate();
}

void ProductCrate::claim_free_crate() {
    if (!m_cooldown) return;
    // Tested before the count drops. With 2 of 2 held the timer restarts in full; with 1 of 2 it
    // keeps running, so progress towards the next crate is not lost.
    if (IsNumFreeMaxed()) {
        // Time spent at the cap earns nothing.
        m_cooldown->start(FreeCrateCooldown(), true);
        on_cooldown_changed_event.raise(share(this));
    }
    set_num_free_available(NumFreeAvailable() - 1);

    // The same test as in refresh_free_crate, so the index that moves on is the one that supplied
    // the crate just taken.
    if (ProductCratesManager::get_world_specific(WorldType())->get_crate_ftue(FreeCrateFTUEIndex()).empty()) {
        set_free_crate_index(FreeCrateIndex() + 1);
    } else {
        set_free_crate_ftue_index(FreeCrateFTUEIndex() + 1);
    }
    refresh_free_crate();
}

std::vector<std::shared_ptr<RewardBase>> ProductCrate::time_warp(double seconds) {
    if (!m_cooldown) return {};
    const int held = NumFreeAvailable();
    // At the limit a full period is added, as opening the first crate restarts the timer. With 2
    // of 2 held in the main world, an end at 1000 and the time at 5000, due is 15400: a warp of
    // 14400 reaches 19400 and opens both, one of 7200 reaches 12200 and opens one.
    const double due = m_cooldown->TimeReset() + (held == FreeCrateLimit() ? FreeCrateCooldown() : 0);
    const int to_open = TimeManager::CurrentTime() + seconds > due ? held : held - 1;

    std::vector<std::shared_ptr<RewardBase>> rewards;
    // to_open is -1 when nothing is held and the warp falls short; std::ssize is signed, so the
    // loop then does not run. It also stops if the next crate cannot be found.
    while (std::ssize(rewards) < to_open && m_crate)
        rewards.push_back(open_crate(ProductTimeWarp::SOURCE, {share(this)}));
    // Shifted after the opening, because a restart in claim_free_crate would otherwise wipe out
    // the skipped time.
    m_cooldown->add(-seconds, true);
    return rewards;
}

}  // namespace Trel
