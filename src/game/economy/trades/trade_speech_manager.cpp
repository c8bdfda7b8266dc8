/*
 * Builds the text keys for what is said about trades and picks a speech that fits the state of a
 * world's trades. `setup` creates three sets for a world, one for each situation, with a
 * definition for each lineage. `get_speech` takes the first set that some trade fits and draws a
 * definition from it; `cache_weight` ties a definition's weight to the live trade of its lineage.
 * Until both `setup` has run and the world has a `TradeManager`, the answer is null.
 */
#include "game/economy/trades/trade_speech_manager.h"

#include "engine/core/text/format.h"
#include "framework/foundation/data/list_extensions.h"
#include "game/economy/trades/trade_manager.h"

namespace Trel {

namespace {

// Worlds other than Main use the festival keys. An empty view marks a type that has no text.
std::string_view get_key_format(WorldType world_type, TradeSpeechType speech_type) {
    using Speech = TradeSpeechDefinition;
    const bool is_main = world_type == WorldType::Main;
    switch (speech_type) {
        case TradeSpeechType::FirstTradeAvailable:
            return is_main ? Speech::LOCALIZATION_KEY_FIRST_TRADE_AVAILABLE
                           : Speech::LOCALIZATION_KEY_FESTIVAL_FIRST_TRADE_AVAILABLE;
        case TradeSpeechType::TradeAvailable:
            return is_main ? Speech::LOCALIZATION_KEY_TRADE_AVAILABLE
                           : Speech::LOCALIZATION_KEY_FESTIVAL_TRADE_AVAILABLE;
        case TradeSpeechType::TradeNotAvailable:
            return is_main ? Speech::LOCALIZATION_KEY_TRADE_NOT_AVAILABLE
                           : Speech::LOCALIZATION_KEY_FESTIVAL_TRADE_NOT_AVAILABLE;
        default: return {};
    }
}

}  // namespace

TradeSpeechDefinition::TradeSpeechDefinition(Trel::WorldType world_type, Trel::TradeSpeechType trade_speech_type,
                                             Trel::LineageType lineage_type, int num_localization_keys)
    : m_world_type(world_type), m_trade_speech_type(trade_speech_type), m_lineage_type(lineage_type) {
    const auto format = get_key_format(world_type, trade_speech_type);
    // A type without a format leaves the definition with no speeches.
    if (format.empty()) return;
    const auto index = Engine::format_number(LineageEnums::get_lineage_index(lineage_type), "00");
    for (int line = 0; line < num_localization_keys; ++line) {
        // For lineage index 3 in Main, `TradeAvailable` with 12 lines gives the keys from
        // PHRASE_TRADE_AVAILABLE_VORSK_03_00 to PHRASE_TRADE_AVAILABLE_VORSK_03_11. The formats
        // for Main have no {2}, so the world goes unused there.
        m_speeches.push_back(Engine::format(format, index, Engine::format_number(line, "00"), world_type));
    }
}

std::string TradeSpeechDefinition::get_random_speech() const {
    return Ostrik::ListExtensions::get_random_entry(m_speeches);
}

void TradeSpeechDefinition::cache_weight(std::string_view /*source*/) {
    const auto& trades = TradeManager::get_world_specific(m_world_type);
    const auto* trade = trades ? trades->get_trade(m_lineage_type) : nullptr;
    // Either 1 or 0, so fitting lineages are equally likely. A missing manager or trade counts as
    // not fitting.
    m_weight = trade && trade->is_relevant(m_trade_speech_type) ? 1 : 0;
}

void TradeSpeechManager::setup(WorldType world_type) {
    using enum TradeSpeechType;
    // Existing sets are kept: replacing them would destroy definitions that `get_speech` has
    // already handed out by pointer.
    if (m_world_definitions.contains(world_type)) return;
    // The order here is the order of preference in `get_speech`. An affordable trade at level 0
    // fits the first two sets, and the first one wins.
    m_world_definitions[world_type] = {
        create_world_definition(world_type, FirstTradeAvailable, NUM_DEFINITIONS_FIRST_TRADE_AVAILABLE),
        create_world_definition(world_type, TradeAvailable, NUM_DEFINITIONS_TRADE_AVAILABLE),
        create_world_definition(world_type, TradeNotAvailable, NUM_DEFINITIONS_TRADE_NOT_AVAILABLE)};
}

// `num_definition` is the number of lines for each lineage, not of definitions: with 12, each
// lineage gets one definition that holds 12 keys.
TradeSpeechManager::TradeSpeechWorldDefinition TradeSpeechManager::create_world_definition(
    WorldType world_type, TradeSpeechType trade_speech_type, int num_definition) {
    TradeSpeechWorldDefinition definition{trade_speech_type, {}};
    for (const auto lineage : LineageEnums::get_lineages(world_type)) {
        definition.m_speech_definitions.emplace_back(world_type, trade_speech_type, lineage, num_definition);
    }
    return definition;
}

const TradeSpeechDefinition* TradeSpeechManager::get_speech(WorldType world_type, TradeSpeechType speech_type) {
    // `find` instead of `[]`, which would insert an empty entry and make a later `setup` believe
    // its work was done.
    const auto found = m_world_definitions.find(world_type);
    const auto& trades = TradeManager::get_world_specific(world_type);
    if (found == m_world_definitions.end() || !trades) return nullptr;

    for (auto& [type, definitions] : found->second) {
        // A given type skips the other sets, so if no trade fits it the answer is null and no
        // other situation steps in.
        if (speech_type != TradeSpeechType::Invalid && speech_type != type) continue;
        // Asked before drawing, so that a set is used only when at least one trade is in its
        // situation.
        if (trades->is_relevant(type)) return WeightedObjectHelper::get_random_object(definitions);
    }
    return nullptr;
}

}  // namespace Trel
