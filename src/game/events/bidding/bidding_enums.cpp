/*
 * Converts difficulty levels between names, flag bits and labels, and maps the end of a pitch to
 * its reward. to_flag sets the bit for a level, and contains, read_field and, through contains,
 * to_string all build on it, so parsing, testing and printing agree.
 */
#include "game/events/bidding/bidding_enums.h"

#include <vector>

#include "engine/core/reflection/field_input.h"
#include "engine/core/text/strings.h"
#include "engine/kit/localization.h"

namespace Trel {

void BiddingDifficultyFlags::read_field(const Engine::FieldInput& input) {
    // Starts from empty, so a second read replaces the set. "Easy|Hard" gives 4 | 8 = 12, and
    // "None" adds no bits.
    m_bits = None;
    for (const auto& name : Engine::split(input.text, '|', Engine::EmptyPieces::Drop)) {
        const auto trimmed = Engine::trim(name);
        if (trimmed == "None") continue;
        const auto kind = Engine::enum_from_name<BiddingDifficultyType>(trimmed);
        // The next step dereferences kind, so it relies on fail not returning.
        if (!kind || *kind == BiddingDifficultyType::Invalid)
            input.fail(fmt::format("BiddingDifficultyFlags has no member '{}'", trimmed));
        m_bits |= BiddingEnums::to_flag(*kind).Bits();
    }
}

std::string BiddingDifficultyFlags::to_string() const {
    std::vector<std::string> names;
    // Names come out in enum order, whatever order they were read in.
    for (const auto kind : Engine::enum_members<BiddingDifficultyType>()) {
        if (BiddingEnums::contains(*this, kind)) names.push_back(Engine::enum_name(kind));
    }
    return names.empty() ? std::string("None") : Engine::join(names, "|");
}

BiddingDifficultyFlags BiddingEnums::to_flag(BiddingDifficultyType kind) {
    // Invalid is -1, and shifting by a negative count is undefined, so it must be caught first.
    // Hard is 3 and gives 1 << 3 = 8, which must match the constant in the class.
    if (kind == BiddingDifficultyType::Invalid || !Engine::is_enum_member(kind)) return {};
    return BiddingDifficultyFlags(1 << static_cast<int>(kind));
}

bool BiddingEnums::contains(BiddingDifficultyFlags flags, BiddingDifficultyType kind) {
    const int flag = to_flag(kind).Bits();
    // In a set of 12, Hard (8) is found and VeryHard (16) is not.
    return flag != 0 && (flags.Bits() & flag) != 0;
}

std::string BiddingEnums::get_display_name(BiddingDifficultyType kind) {
    if (kind == BiddingDifficultyType::Invalid || !Engine::is_enum_member(kind)) return {};
    // The key has no break between words: VeryEasy looks up LABEL_VERYEASY.
    return Engine::Localization::Get("LABEL_" + Engine::to_upper_ascii(Engine::enum_name(kind)));
}

BiddingRewardType BiddingEnums::get_reward_type(BiddingPitchState state) {
    switch (state) {
        case BiddingPitchState::PlayerLost: return BiddingRewardType::Consolation;
        case BiddingPitchState::PlayerWon: return BiddingRewardType::Victory;
        default: return BiddingRewardType::Invalid;
    }
}

}  // namespace Trel
