/*
 * Declares a perk as a small value object plus a set of static helpers. An instance holds its
 * type, world, targets and power, and is filled in two steps: the constructor, then `set_value`.
 * The static helpers take the type and targets as arguments, so texts and icons can be had without
 * a `Perk` at hand.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/resources/sprite_info.h"
#include "game/economy/advisors/perk_type.h"
#include "game/economy/businesses/business_enums.h"

namespace Trel {

// A forward declaration is enough, since `Advisor` is only passed by reference here.
class Advisor;

/// What an advisor does at one level. Where there is no text or sprite to give, the answer is empty.
class Perk {
public:
    using Targets = std::vector<std::string>;
    using Type = Trel::PerkType;
    using World = Trel::WorldType;

    static constexpr double CURRENCY_LINEAGE_BONUS_CHANCE = 0.2;
    static constexpr std::string_view PERK_SPRITE_NAME_BASE = "IconPerkPower{0}";
    // The single formats take the perk's key alone, for crate perks. The double ones add a scope
    // such as BUSINESS or LINEAGE.
    static constexpr std::string_view LOCALIZATION_KEY_DESCRIPTION_SINGLE_FORMAT = "DESCRIPTION_PERK_{0}";
    static constexpr std::string_view LOCALIZATION_KEY_DESCRIPTION_DOUBLE_FORMAT = "DESCRIPTION_PERK_{0}_{1}";
    static constexpr std::string_view LOCALIZATION_KEY_DESCRIPTION_SHORT_SINGLE_FORMAT = "DESCRIPTION_SHORT_PERK_{0}";
    static constexpr std::string_view LOCALIZATION_KEY_DESCRIPTION_SHORT_DOUBLE_FORMAT =
        "DESCRIPTION_SHORT_PERK_{0}_{1}";

    static const std::map<Type, std::string>& LOCALIZATION_KEY_DISPLAY_NAME();
    static const std::map<Type, std::string>& LOCALIZATION_KEY_DESCRIPTION_PERK_VALUE();

    Perk() = default;
    Perk(World world_type, Type perk_type, Targets perk_target_types);

    // Inside the class this name means the method, so the enums are reached through the aliases
    // `Type` and `World`.
    Type PerkType() const { return m_perk_type; }
    const Targets& PerkTargets() const { return m_perk_targets; }
    World WorldType() const { return m_world_type; }

    /// What the economy adds or multiplies, and what the player reads.
    double PowerInternalValue() const { return m_power_internal_value; }
    // The power exactly as it was given to `set_value`.
    double PowerUserValue() const { return m_power_user_value; }
    void set_value(double power);

    // Converts a player's value to the internal one. Powers of 0 or less give 0.
    static double get_internal_power_value(Type perk_type, double power);
    // True for types whose values are added up, false for those that multiply.
    static bool is_additive(Type perk_type);
    /// The value that changes nothing.
    static double get_default_value(Type perk_type);

    // Texts

    std::string DisplayName() const;
    // Uses the player's value, since `get_display_value` does its own conversion of hours.
    std::string PowerDisplayValue() const { return get_display_value(m_perk_type, m_power_user_value); }

    static std::string get_display_value(Type perk_type, double value);
    // Accepts null and then gives an empty text.
    static std::string get_value_description(const Perk* perk);
    static std::string get_display_name(Type perk_type);
    static std::string get_display_name(World world_type, BusinessSlotID business_slot_id);
    static std::string get_display_name(World world_type, const Targets& perk_target_types);
    static std::string get_description(const Advisor& advisor, bool is_short);
    // Works from type and targets, but crate perks still need a matching advisor in that world.
    static std::string get_description(World world_type, bool is_short, Type perk_type,
                                       const Targets& perk_target_types);
    static std::string get_description_summary_business_speed(World world_type, BusinessSlotID business_slot_id);

    // Icons

    static std::string get_perk_type_sprite_name(World world_type, Type perk_type, const Targets& perk_target_types);
    static SpriteInfo get_perk_type_sprite_info(World world_type, Type perk_type, const Targets& perk_target_types);
    // The type sprite shows what the perk does, the target sprite what it acts on.
    static std::string get_perk_target_sprite_name(World world_type, Type perk_type, const Targets& perk_target_types);
    static SpriteInfo get_perk_target_sprite_info(World world_type, Type perk_type, const Targets& perk_target_types);

private:
    World m_world_type = World::Invalid;
    Type m_perk_type = Type::Invalid;
    Targets m_perk_targets;
    // Derived from the player's value; change both through `set_value` only.
    double m_power_internal_value = 0;
    double m_power_user_value = 0;
    // Set by the constructor alone, so it is empty in a default-constructed perk.
    std::string m_localization_key_display_name;
};

}  // namespace Trel
