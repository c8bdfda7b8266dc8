/*
 * Builds the table of tuning variables, each with a key and a built-in default, and answers reads
 * by key. Whichever comes first, a field, a getter or `initialize`, runs `create_table`, which
 * makes sure of the code-default layer and then fills the fields group by group. After that a
 * variable takes its value from the resolved configuration, and the defaults here stand until a
 * layer says otherwise. The getters find a variable by the hash of its key and check its kind
 * before they read it. Defaults that come from local settings are read while the table is built
 * and not again.
 */
#include "framework/config/ab_variables.h"

#include "engine/device/settings.h"
#include "framework/config/layers/remote_config.h"

namespace Ostrik {

namespace {

// One text with commas in it, not an array, so it is read with `get_string`. The space that ends
// the first literal belongs to the separator, since the compiler joins the two pieces as they
// stand. Three variables share it as their default, and a layer can still change each by itself.
constexpr auto FREELOADER_SEGMENTS =
    "Freeloader Pre-Event, Freeloader Retained Player, Freeloader Advanced Player, "
    "Freeloader Veteran Player, Freeloader Elder Player";

// Its reader puts the game's name in front.
constexpr auto CONSENT_NOTICE =
    " is a free game that is supported by the ads we and others display. To do this, we work with a variety of online "
    "advertising partners who collect data from users of our games and other games to show you ads that are relevant "
    "to your interests. Do not install or launch our games unless you consent to this use and sharing of data, as "
    "further explained in our Privacy Policy. ";

// Ends in spaces because the privacy reference is appended straight after it, as it is for the
// notice above.
constexpr auto POLICY_UPDATE_NOTICE =
    "We have updated our Privacy Policy.  Please take a few minutes to review these updates before continuing.  By "
    "Accepting, you acknowledge and consent to our updated Privacy Policy.  ";

/// How the consent texts end: a web address as it stands, and a page that ships with the game by where the player
/// opens it, since its bare name ("legal/privacy") leads nowhere from the phone's dialog.
std::string privacy_reference(const std::string& address) {
    // The "://" may stand anywhere in the text. An address without it, an empty one included, gets
    // the sentence below instead.
    if (address.find("://") != std::string::npos) return address;
    return "You can read it at any time in the game's settings, under \"Privacy policy\".";
}

}  // namespace

// The third argument, where there is one, is the lower bound. It is kept for whoever asks for
// `Min()`, and a layer's value below it still comes through unchanged.
void ABVariables::create_advisor_and_animation_variables() {
    ADVISORS_MAIN_BALANCE_VARIANT.create("Advisors.Main.BalanceVariant", "Default");
    // The braces make an array of two elements, 2 and then 1, not two copies of 1.
    ADVISORS_MAIN_UNLOCK_PLAYER_QUEST.create("Advisors.Main.UnlockPlayerQuest", {2, 1});
    // The field's type decides the kind, not the literal: this 1 is stored as 1.0f, so `get_float`
    // finds it and `get_int` answers with its fallback.
    ANIMATION_SPEED_RANK_UP_CLOUDS.create("AnimationSpeed.RankUp.Clouds", 1);
    ANIMATION_SPEED_RANK_UP_CREDIT_CARD.create("AnimationSpeed.RankUp.CreditCard", 1, 0.1f);
    ANIMATION_SPEED_RANK_UP_LEADERBOARD.create("AnimationSpeed.RankUp.Leaderboard", 1);
    ANIMATION_SPEED_RANK_UP_MAP.create("AnimationSpeed.RankUp.Map", 1);
    ANIMATION_SPEED_RANK_UP_TRUCKS.create("AnimationSpeed.RankUp.Trucks", 1);
    ANIMATION_SPEED_RANK_UP_TUTORIAL.create("AnimationSpeed.RankUp.Tutorial", 1);
    ANIMATION_SPEED_REWARDS_ADVISOR_AUTO_LEVEL.create("AnimationSpeed.Rewards.AdvisorAutoLevel", 1, 0.1f);
    ANIMATION_SPEED_REWARDS_CRATE_OPEN.create("AnimationSpeed.Rewards.CrateOpen", 1, 0.1f);
    ANIMATION_SPEED_REWARDS_REWARD_DISMISS.create("AnimationSpeed.Rewards.RewardDismiss", 1, 0.1f);
    ANIMATION_SPEED_REWARDS_REWARD_REVEAL.create("AnimationSpeed.Rewards.RewardReveal", 1, 0.1f);
    ANIMATION_SPEED_REWARDS_REWARD_SUMMARY_DISMISS.create("AnimationSpeed.Rewards.RewardSummaryDismiss", 1, 0.1f);
    ANIMATION_SPEED_REWARDS_REWARD_SUMMARY_REVEAL.create("AnimationSpeed.Rewards.RewardSummaryReveal", 1, 0.1f);
    ATT_DIALOG_ENABLED.create("ATT.DialogEnabled", true);
}

// The Main and Festival variables are independent even where their defaults agree. A layer that
// sets "Crates.Main.ChooseYourBriefcase.Chance" to 0.2 leaves the Festival chance at 0.5.
void ABVariables::create_business_and_crate_variables() {
    BUSINESS_MAIN_BALANCE_VARIANT.create("Business.Main.BalanceVariant", "Default");
    BUSINESS_MAIN_COST_TUTORIAL_DISABLED.create("Business.Main.CostTutorialDisabled", false);
    CRATES_MAIN_BALANCE_VARIANT.create("Crates.Main.BalanceVariant", "Default");
    CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_BALANCE_VARIANT.create("Crates.Main.ChooseYourBriefcase.BalanceVariant",
                                                             "Default");
    CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_CHANCE.create("Crates.Main.ChooseYourBriefcase.Chance", 0.5f);
    // An int, unlike the "VideoConsolationPrize.Cooldown" further down, which is a float. A caller
    // that goes by key has to pick the getter to match.
    CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_COOLDOWN.create("Crates.Main.ChooseYourBriefcase.Cooldown", 3600);
    CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_SEGMENTS.create("Crates.Main.ChooseYourBriefcase.Segments", FREELOADER_SEGMENTS);
    CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_VIDEO_LIMIT.create("Crates.Main.ChooseYourBriefcase.VideoLimit", 1);
    CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_SEGMENTS.create("Crates.Festival.ChooseYourBriefcase.Segments",
                                                          FREELOADER_SEGMENTS);
    CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_VIDEO_LIMIT.create("Crates.Festival.ChooseYourBriefcase.VideoLimit", 1);
    CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_CHANCE.create("Crates.Festival.ChooseYourBriefcase.Chance", 0.5f);
    CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_COOLDOWN.create("Crates.Festival.ChooseYourBriefcase.Cooldown", 3600);
}

void ABVariables::create_event_variables() {
    // Key and field name differ here. Layers and the getters go by the key, so changing the text
    // cuts the variable off from values published under the old one, while renaming the field does
    // not.
    FESTIVALS_UNLOCK_PLAYER_RANK.create("Festivals.PlayerRankRequirement", 11);
    FESTIVALS_QUEST_SOFT_REQUIREMENT.create("Festivals.QuestSoftRequirement", {8, 1});
    // Becomes the float array 25.0, 40.0. Neither the length nor the order of the two numbers is
    // checked here, so a layer can supply an array of another shape.
    LUCKY_EVENT_FESTIVAL_COOLDOWN_RANGE.create("LuckyEvent.Festival.CooldownRange", {25, 40});
    LUCKY_EVENT_FESTIVAL_VIDEO_OFFER_VIDEO_LIMIT.create("LuckyEvent.Festival.VideoOffer.VideoLimit", 999);
    LUCKY_EVENT_FESTIVAL_VIDEO_OFFER_REQUIRE_CACHE.create("LuckyEvent.Festival.VideoOffer.RequireCache", true);
    LUCKY_EVENT_MAIN_COOLDOWN_RANGE.create("LuckyEvent.Main.CooldownRange", {30, 60});
    LUCKY_EVENT_MAIN_VIDEO_OFFER_VIDEO_LIMIT.create("LuckyEvent.Main.VideoOffer.VideoLimit", 999);
    LUCKY_EVENT_MAIN_VIDEO_OFFER_REQUIRE_CACHE.create("LuckyEvent.Main.VideoOffer.RequireCache", true);
    LUCKY_EVENT_MAIN_REWARD_BALANCE_VARIANT.create("LuckyEvent.Main.RewardBalanceVariant", "Default");
    LUCKY_EVENT_MAIN_SIMPLE_UNLOCK_QUEST.create("LuckyEvent.Main.SimpleFlyoff.UnlockQuest", {2, 2});
    LUCKY_EVENT_MAIN_VIDEO_OFFER_UNLOCK_QUEST.create("LuckyEvent.Main.VideoOffer.UnlockQuest", {3, 1});
}

void ABVariables::create_progression_variables() {
    OFFERWALL_CURRENCY_PREMIUM_SEGMENTS.create("Offerwall.CurrencyPremium.Segments", FREELOADER_SEGMENTS);
    // A plain text as far as this table goes: its format is not checked here, so a malformed one
    // from a layer would reach the reader as it is.
    OFFERWALL_TAPJOY_SALE_DATE.create("Offerwall.TapJoy.SaleDate", "9/2/2021 12:00");
    PLAYER_RANK_MAIN_BALANCE_VARIANT.create("PlayerRank.Main.BalanceVariant", "Default");
    PLAYER_RANK_LEADERBOARD_TUTORIAL_ENABLED.create("PlayerRank.LeaderboardTutorialEnabled", true);
    PROFIT_BOOST_MAIN_DURATION_PER_VIDEO.create("ProfitBoost.Main.DurationPerVideo", 14400);
    // Three times the 14400 of the line above. The two are separate variables, so changing one
    // does not move the other.
    PROFIT_BOOST_MAIN_MAX_DURATION.create("ProfitBoost.Main.MaximumDuration", 43200);
    PROFIT_BOOST_MAIN_MULTIPLIER.create("ProfitBoost.Main.Multiplier", 2);
    PROFIT_BOOST_MAIN_TUTORIAL_VIDEO.create("ProfitBoost.Main.TutorialVideo", false);
    PROFIT_BOOST_MAIN_UNLOCK_DELAY_SECONDS.create("ProfitBoost.Main.UnlockDelaySeconds", 5);
    PROFIT_BOOST_MAIN_UNLOCK_QUEST.create("ProfitBoost.Main.UnlockQuest", {2, 5});
    PROFIT_BOOST_FESTIVAL_DURATION_PER_VIDEO.create("ProfitBoost.Festival.DurationPerVideo", 14400);
    PROFIT_BOOST_FESTIVAL_MAX_DURATION.create("ProfitBoost.Festival.MaximumDuration", 43200);
    PROFIT_BOOST_FESTIVAL_MULTIPLIER.create("ProfitBoost.Festival.Multiplier", 2);
    PURCHASE_TOGGLE_FIRST_SESSION_DEFAULT.create("PurchaseToggle.Main.FirstSessionDefaultToggle", "One");
    PURCHASE_TOGGLE_BUTTON_ENABLED.create("PurchaseToggle.ButtonEnabled", true);
    QUESTS_MAIN_BALANCE_VARIANT.create("Quests.Main.BalanceVariant", "Default");
    RATE_US_UNLOCK_QUEST.create("RateUs.UnlockQuest", {2, 1});
}

void ABVariables::create_shop_variables() {
    SHOP_MAIN_CYCLE_PACK_PLAYER_RANK_REQUIREMENT.create("Shop.Main.CyclePacks.PlayerRankRequirement", 18);
    SHOP_MAIN_FEATURED_ADVISORS_BALANCE_VARIANT.create("Shop.Main.FeaturedAdvisors.BalanceVariant", "Default");
    SHOP_MAIN_FREE_CRATES_CYCLE_BALANCE_VARIANT.create("Shop.Main.FreeCratesCycle.BalanceVariant", "Default");
    SHOP_MAIN_PACK_BALANCE_VARIANT.create("Shop.Main.Pack.BalanceVariant", "Default");
    SHOP_MAIN_PRICE_BALANCE_VARIANT.create("Shop.Main.Price.BalanceVariant", "Default");
    SHOP_MAIN_STARTER_PACK_PLAYER_RANK_REQUIREMENT.create("Shop.Main.StarterPack.PlayerRankRequirement", 4);
    // Another key that departs from its field name: the code says `SHOP_MAIN_UNLOCK_QUEST`, a
    // lookup has to say "Shop.Main.UnlockPlayerQuest".
    SHOP_MAIN_UNLOCK_QUEST.create("Shop.Main.UnlockPlayerQuest", {3, 2});
    SHOP_FESTIVAL_PACK_BALANCE_VARIANT.create("Shop.Festival.Pack.BalanceVariant", "Default");
    TRADES_MAIN_BALANCE_VARIANT.create("Trades.Main.BalanceVariant", "Default");
    TRADES_MAIN_UNLOCK_QUEST.create("Trades.Main.UnlockPlayerQuest", {2, 3});
}

void ABVariables::create_service_variables() {
    // Worked out once, so that the consent text and the update text below end alike. With the bare
    // name "legal/privacy" both end in the sentence about the game's settings.
    const std::string privacy_url = privacy_reference(Engine::Settings::get("legal.privacy_url"));

    UPDATE_GAME_FORCE_DATE.create("UpdateGame.ForceDate", "2/13/2021 22:00");
    UPDATE_GAME_REWARD_AMOUNT.create("UpdateGame.RewardAmount", 5, 1);
    // A text, so `get_float` on this key gives its fallback and not 1.2.
    UPDATE_GAME_VERSION.create("UpdateGame.Version", "1.2");
    UPGRADE_WARNING_ENABLED.create("UpgradeWarningPopup.Enabled", false);
    VIDEO_CONSOLATION_PRIZE_COOLDOWN.create("VideoConsolationPrize.Cooldown", 14400);
    QV_METRICS_SYSTEM_ACTIVE.create("QVMetrics.Active", true);
    // 1048576 is 1024 times 1024. Together with the 20 of the next line, the defaults multiply out
    // to 20 MiB.
    QV_METRICS_MAX_FILE_SIZE_BYTES.create("QVMetrics.MaxFileSizeBytes", 1048576, 1);
    QV_METRICS_MAX_FILE_COUNT.create("QVMetrics.MaxFileCount", 20, 1);
    QV_METRICS_DATA_FLUSH_SECONDS.create("QVMetrics.ForcedFlushToCacheSeconds", 120, 1);
    GDPR_PROMPT_ENABLED.create("Ostrik.GDPR.PermissionDialogEnabled", false);
    GDPR_DECLINE_BUTTON_ENABLED.create("Ostrik.GDPR.ButtonDeclineEnabled", false);
    // Separate from the two texts below: a layer that replaces a text leaves this number as it
    // was.
    GDPR_MESSAGE_VERSION.create("Ostrik.GDPR.MessageVersion", 0);
    GDPR_MESSAGE_TEXT.create("Ostrik.GDPR.MessageText", CONSENT_NOTICE + privacy_url);
    GDPR_UPDATE_TEXT.create("Ostrik.GDPR.UpdateText", POLICY_UPDATE_NOTICE + privacy_url);
    FEEDBACK_FAIL_LIMIT.create("Feedback.FailLimit", 3);
    // The setting's value at this moment becomes the default. A setting that changes later does
    // not reach the variable, but a layer still can.
    FEEDBACK_RECIPIENT_EMAIL.create("Feedback.RecipientEmail", Engine::Settings::get("feedback.recipient_email"));
    FEEDBACK_SENDER_EMAIL.create("Feedback.SenderEmail", Engine::Settings::get("feedback.sender_email"));
    FEEDBACK_SENDER_HOST.create("Feedback.SenderHost", Engine::Settings::get("feedback.sender_host"));
    FEEDBACK_SENDER_PASSWORD.create("Feedback.SenderPassword", "");
    FEEDBACK_SENDER_PORT.create("Feedback.SenderPort", Engine::Settings::get_int("feedback.sender_port", 587));
    FEEDBACK_SENDER_USER_NAME.create("Feedback.SenderUserName", Engine::Settings::get("feedback.sender_user_name"));
}

void ABVariables::create_table() {
    // The flag goes up before anything is created, so a call that arrives while the table is being
    // built returns at once instead of building it again.
    if (std::exchange(s_is_table_created, true)) return;

    // Without this layer the defaults would be gone after the next resolve.
    auto& config = ABVariableBase::Config();
    // Has to come before the groups, because constructing a variable puts its default into this
    // layer. The search goes by name alone, so a layer of that name that already exists is kept,
    // whatever its source.
    if (!config.find_layer_by_name(ABVariableBase::CODE_DEFINED_LAYER_NAME)) {
        config.find_or_create_layer(RemoteConfig::SOURCE_MEMORY, ABVariableBase::CODE_DEFINED_LAYER_NAME, 0, true);
    }
    // None of the groups reads a field, its own or another's, so they do not depend on each
    // other's results.
    create_advisor_and_animation_variables();
    create_business_and_crate_variables();
    create_event_variables();
    create_progression_variables();
    create_shop_variables();
    create_service_variables();
}

// Can be called again: the table is not rebuilt, and the flag is simply set once more.
void ABVariables::initialize() {
    create_table();
    s_is_initialized = true;
}

// The table is created first, so a key works even if no field was touched before. The cast fails
// for an unknown key and for a variable of another kind, and both give the fallback. Bounded
// variables pass, because they derive from `ABVariableTemplate<T>`. For "UpdateGame.RewardAmount",
// `get_int` finds the default 5, while `get_float` returns the caller's fallback; no number is
// converted.
template <class T>
T ABVariables::value_by_name(std::string_view name, const T& on_fail_value) {
    create_table();
    auto* variable = dynamic_cast<ABVariableTemplate<T>*>(ABVariableBase::get_variable(Hash::H(name)));
    return variable ? variable->Value() : on_fail_value;
}

// In this getter and those below, the type of the fallback picks `T`, and with it the kind of
// variable that is accepted.
bool ABVariables::get_bool(std::string_view name, bool on_fail_value) {
    return value_by_name(name, on_fail_value);
}

int ABVariables::get_int(std::string_view name, int on_fail_value) {
    return value_by_name(name, on_fail_value);
}

// Also the getter for whole-number defaults whose field is a float: "ProfitBoost.Main.Multiplier"
// is written as 2 and answers here, not in `get_int`.
float ABVariables::get_float(std::string_view name, float on_fail_value) {
    return value_by_name(name, on_fail_value);
}

// Returns a copy, which later reads and resolves leave alone. A field's `Value()` gives a
// reference to the variable's own text instead.
std::string ABVariables::get_string(std::string_view name, const std::string& on_fail_value) {
    return value_by_name(name, on_fail_value);
}

std::vector<int> ABVariables::get_int_array(std::string_view name, const std::vector<int>& on_fail_value) {
    return value_by_name(name, on_fail_value);
}

std::vector<float> ABVariables::get_float_array(std::string_view name, const std::vector<float>& on_fail_value) {
    return value_by_name(name, on_fail_value);
}

std::vector<std::string> ABVariables::get_string_array(std::string_view name,
                                                       const std::vector<std::string>& on_fail_value) {
    return value_by_name(name, on_fail_value);
}

// Gives keys, not values, such as "Advisors.Main.BalanceVariant". It goes through the fields, so
// it creates the table if nothing has yet.
std::vector<std::string> ABVariables::CacheWhiteList() {
    return {ADVISORS_MAIN_BALANCE_VARIANT->Name(), BUSINESS_MAIN_BALANCE_VARIANT->Name(),
            BUSINESS_MAIN_COST_TUTORIAL_DISABLED->Name()};
}

// Read anew on each call and past the layers: a value that a layer gives to
// "Feedback.SenderPassword" does not change this answer.
std::string ABVariables::FeedbackSenderPassword() {
    return Engine::Settings::get("feedback.sender_password");
}

}  // namespace Ostrik
