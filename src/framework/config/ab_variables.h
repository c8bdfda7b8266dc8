/*
 * Gives each tuning variable a static handle that builds the whole table the first time one is
 * followed. A `Field` starts empty and owns its variable; following an empty one calls
 * `create_table`, which fills the fields together, so callers need not care who comes first. Code
 * that knows its variable at compile time uses the field and gets its type checked, while code
 * that has just a key uses the getters, which fall back when the key or the kind does not match.
 * Two separate flags record that the table exists and that `initialize` was called.
 */
#pragma once

#include "framework/config/ab/ab_variable.h"

namespace Ostrik {

/// The game's tuning values: `ABVariables::PROFIT_BOOST_MAIN_MULTIPLIER->Value()`. They need no set-up: until a layer
/// says otherwise, each answers with its default. Main thread only.
class ABVariables {
public:
    /// Points at one variable of the table, which the first use of any field creates.
    template <class Variable>
    class Field {
    public:
        // Fills the other fields along with this one. A field that is declared below but has no
        // `create` call in one of the `create_..._variables` functions would still be null after
        // that, so a new variable needs both. The pointer stays the field's own; callers must not
        // delete it.
        Variable* operator->() const {
            if (!m_variable) create_table();
            return m_variable.get();
        }
        // Goes through `operator->`, so it creates the table on first use too.
        Variable& operator*() const { return *operator->(); }

    private:
        // A nested class does not open its private members to the class around it. This lets the
        // table functions call `create` while other code can only read.
        friend class ABVariables;
        using Type = std::remove_cvref_t<decltype(std::declval<Variable>().Value())>;

        // `Type` is what `Value()` returns without const and reference: `float` for
        // `ABVariableFloat`, `std::vector<int>` for `ABVariableArrayInt`. Because the parameter
        // has that fixed type, a call can pass `{2, 1}`, which a deduced parameter would reject.
        // Bounds come as minimum, then maximum; bool and text variables take none, and passing one
        // does not compile.
        template <class... Bounds>
        void create(std::string_view name, const Type& default_value, Bounds... bounds) {
            // Would replace an earlier variable and delete it, leaving pointers to it dangling.
            // The flag in `create_table` keeps it to one run.
            m_variable = std::make_unique<Variable>(name, default_value, bounds...);
        }

        // Null until the table is created.
        std::unique_ptr<Variable> m_variable;
    };

    // In this list the template argument fixes the variable's kind, and so which getter accepts
    // its key. Changing one, say from float to int, makes `get_float` on that key return its
    // fallback without an error.
    static inline Field<ABVariableString> ADVISORS_MAIN_BALANCE_VARIANT;
    static inline Field<ABVariableArrayInt> ADVISORS_MAIN_UNLOCK_PLAYER_QUEST;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_RANK_UP_CLOUDS;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_RANK_UP_CREDIT_CARD;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_RANK_UP_LEADERBOARD;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_RANK_UP_MAP;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_RANK_UP_TRUCKS;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_RANK_UP_TUTORIAL;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_REWARDS_ADVISOR_AUTO_LEVEL;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_REWARDS_CRATE_OPEN;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_REWARDS_REWARD_DISMISS;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_REWARDS_REWARD_REVEAL;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_REWARDS_REWARD_SUMMARY_DISMISS;
    static inline Field<ABVariableFloat> ANIMATION_SPEED_REWARDS_REWARD_SUMMARY_REVEAL;
    static inline Field<ABVariableBool> ATT_DIALOG_ENABLED;
    static inline Field<ABVariableString> BUSINESS_MAIN_BALANCE_VARIANT;
    static inline Field<ABVariableBool> BUSINESS_MAIN_COST_TUTORIAL_DISABLED;
    static inline Field<ABVariableString> CRATES_MAIN_BALANCE_VARIANT;
    static inline Field<ABVariableString> CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_BALANCE_VARIANT;
    static inline Field<ABVariableFloat> CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_CHANCE;
    static inline Field<ABVariableInt> CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_COOLDOWN;
    static inline Field<ABVariableString> CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_SEGMENTS;
    static inline Field<ABVariableInt> CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_VIDEO_LIMIT;
    static inline Field<ABVariableString> CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_SEGMENTS;
    static inline Field<ABVariableInt> CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_VIDEO_LIMIT;
    static inline Field<ABVariableFloat> CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_CHANCE;
    static inline Field<ABVariableInt> CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_COOLDOWN;
    static inline Field<ABVariableInt> FESTIVALS_UNLOCK_PLAYER_RANK;
    static inline Field<ABVariableArrayInt> FESTIVALS_QUEST_SOFT_REQUIREMENT;
    // A float array, while the quest pairs are int arrays: `get_int_array` on this key gives the
    // fallback.
    static inline Field<ABVariableArrayFloat> LUCKY_EVENT_FESTIVAL_COOLDOWN_RANGE;
    static inline Field<ABVariableInt> LUCKY_EVENT_FESTIVAL_VIDEO_OFFER_VIDEO_LIMIT;
    static inline Field<ABVariableBool> LUCKY_EVENT_FESTIVAL_VIDEO_OFFER_REQUIRE_CACHE;
    static inline Field<ABVariableArrayFloat> LUCKY_EVENT_MAIN_COOLDOWN_RANGE;
    static inline Field<ABVariableInt> LUCKY_EVENT_MAIN_VIDEO_OFFER_VIDEO_LIMIT;
    static inline Field<ABVariableBool> LUCKY_EVENT_MAIN_VIDEO_OFFER_REQUIRE_CACHE;
    static inline Field<ABVariableString> LUCKY_EVENT_MAIN_REWARD_BALANCE_VARIANT;
    static inline Field<ABVariableArrayInt> LUCKY_EVENT_MAIN_SIMPLE_UNLOCK_QUEST;
    static inline Field<ABVariableArrayInt> LUCKY_EVENT_MAIN_VIDEO_OFFER_UNLOCK_QUEST;
    static inline Field<ABVariableString> OFFERWALL_CURRENCY_PREMIUM_SEGMENTS;
    static inline Field<ABVariableString> OFFERWALL_TAPJOY_SALE_DATE;
    static inline Field<ABVariableString> PLAYER_RANK_MAIN_BALANCE_VARIANT;
    static inline Field<ABVariableBool> PLAYER_RANK_LEADERBOARD_TUTORIAL_ENABLED;
    // A float, although its default is a whole number; the same goes for the other `PROFIT_BOOST`
    // durations and multipliers.
    static inline Field<ABVariableFloat> PROFIT_BOOST_MAIN_DURATION_PER_VIDEO;
    static inline Field<ABVariableFloat> PROFIT_BOOST_MAIN_MAX_DURATION;
    static inline Field<ABVariableFloat> PROFIT_BOOST_MAIN_MULTIPLIER;
    static inline Field<ABVariableBool> PROFIT_BOOST_MAIN_TUTORIAL_VIDEO;
    static inline Field<ABVariableFloat> PROFIT_BOOST_MAIN_UNLOCK_DELAY_SECONDS;
    static inline Field<ABVariableArrayInt> PROFIT_BOOST_MAIN_UNLOCK_QUEST;
    static inline Field<ABVariableFloat> PROFIT_BOOST_FESTIVAL_DURATION_PER_VIDEO;
    static inline Field<ABVariableFloat> PROFIT_BOOST_FESTIVAL_MAX_DURATION;
    static inline Field<ABVariableFloat> PROFIT_BOOST_FESTIVAL_MULTIPLIER;
    static inline Field<ABVariableString> PURCHASE_TOGGLE_FIRST_SESSION_DEFAULT;
    static inline Field<ABVariableBool> PURCHASE_TOGGLE_BUTTON_ENABLED;
    static inline Field<ABVariableString> QUESTS_MAIN_BALANCE_VARIANT;
    static inline Field<ABVariableArrayInt> RATE_US_UNLOCK_QUEST;
    static inline Field<ABVariableInt> SHOP_MAIN_CYCLE_PACK_PLAYER_RANK_REQUIREMENT;
    static inline Field<ABVariableString> SHOP_MAIN_FEATURED_ADVISORS_BALANCE_VARIANT;
    static inline Field<ABVariableString> SHOP_MAIN_FREE_CRATES_CYCLE_BALANCE_VARIANT;
    static inline Field<ABVariableString> SHOP_MAIN_PACK_BALANCE_VARIANT;
    static inline Field<ABVariableString> SHOP_MAIN_PRICE_BALANCE_VARIANT;
    static inline Field<ABVariableInt> SHOP_MAIN_STARTER_PACK_PLAYER_RANK_REQUIREMENT;
    static inline Field<ABVariableArrayInt> SHOP_MAIN_UNLOCK_QUEST;
    static inline Field<ABVariableString> SHOP_FESTIVAL_PACK_BALANCE_VARIANT;
    static inline Field<ABVariableString> TRADES_MAIN_BALANCE_VARIANT;
    static inline Field<ABVariableArrayInt> TRADES_MAIN_UNLOCK_QUEST;
    static inline Field<ABVariableString> UPDATE_GAME_FORCE_DATE;
    // Carries a minimum of 1, which callers have to apply themselves if they rely on it.
    static inline Field<ABVariableInt> UPDATE_GAME_REWARD_AMOUNT;
    static inline Field<ABVariableString> UPDATE_GAME_VERSION;
    static inline Field<ABVariableBool> UPGRADE_WARNING_ENABLED;
    static inline Field<ABVariableFloat> VIDEO_CONSOLATION_PRIZE_COOLDOWN;
    static inline Field<ABVariableBool> QV_METRICS_SYSTEM_ACTIVE;
    static inline Field<ABVariableInt> QV_METRICS_MAX_FILE_SIZE_BYTES;
    static inline Field<ABVariableInt> QV_METRICS_MAX_FILE_COUNT;
    static inline Field<ABVariableInt> QV_METRICS_DATA_FLUSH_SECONDS;
    static inline Field<ABVariableBool> GDPR_PROMPT_ENABLED;
    static inline Field<ABVariableBool> GDPR_DECLINE_BUTTON_ENABLED;
    static inline Field<ABVariableInt> GDPR_MESSAGE_VERSION;
    static inline Field<ABVariableString> GDPR_MESSAGE_TEXT;
    static inline Field<ABVariableString> GDPR_UPDATE_TEXT;
    static inline Field<ABVariableInt> FEEDBACK_FAIL_LIMIT;
    static inline Field<ABVariableString> FEEDBACK_RECIPIENT_EMAIL;
    static inline Field<ABVariableString> FEEDBACK_SENDER_EMAIL;
    static inline Field<ABVariableString> FEEDBACK_SENDER_HOST;
    /// Stays empty, because layers are published and cached in the clear: see `FeedbackSenderPassword`.
    static inline Field<ABVariableString> FEEDBACK_SENDER_PASSWORD;
    static inline Field<ABVariableInt> FEEDBACK_SENDER_PORT;
    static inline Field<ABVariableString> FEEDBACK_SENDER_USER_NAME;

    // Reads do not need it. It creates the table ahead of the first read and makes `IsInitialized`
    // true, which using a field or a getter does not do.
    static void initialize();
    static bool IsInitialized() { return s_is_initialized; }
    // Changes the flag alone. Setting it to false neither drops the variables nor has them built
    // again.
    static void set_is_initialized(bool is_initialized) { s_is_initialized = is_initialized; }

    // By key. The fallback is for a key that has no variable, or one of another kind.
    static bool get_bool(std::string_view name, bool on_fail_value = false);
    // The fallback looks like any other value. "Ostrik.GDPR.MessageVersion" is 0 by default and a
    // misspelled key gives 0 as well; passing -1 tells the two apart.
    static int get_int(std::string_view name, int on_fail_value = 0);
    static float get_float(std::string_view name, float on_fail_value = 0);
    static std::string get_string(std::string_view name, const std::string& on_fail_value = {});
    // The default fallback lasts until the call ends, which is enough, since the result is a copy.
    static std::vector<int> get_int_array(std::string_view name, const std::vector<int>& on_fail_value = {});
    static std::vector<float> get_float_array(std::string_view name, const std::vector<float>& on_fail_value = {});
    static std::vector<std::string> get_string_array(std::string_view name,
                                                     const std::vector<std::string>& on_fail_value = {});

    // The keys of three variables, in a new list for each call.
    static std::vector<std::string> CacheWhiteList();

    /// From the local setting "feedback.sender_password".
    static std::string FeedbackSenderPassword();

private:
    // Defined in the .cpp file, so it can be instantiated just there. A getter for a further type
    // belongs in that file too.
    template <class T>
    static T value_by_name(std::string_view name, const T& on_fail_value);

    static void create_table();
    // This and the other group functions expect the code-default layer to be in place, so they are
    // left to `create_table` to call.
    static void create_advisor_and_animation_variables();
    static void create_business_and_crate_variables();
    static void create_event_variables();
    static void create_progression_variables();
    static void create_shop_variables();
    static void create_service_variables();

    // Stays true once set, whatever happens to `s_is_initialized`.
    static inline bool s_is_table_created = false;
    static inline bool s_is_initialized = false;
};

}  // namespace Ostrik
