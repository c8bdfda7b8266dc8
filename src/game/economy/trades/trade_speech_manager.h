/*
 * Declares the lines spoken about trades and the manager that stores and picks them. A definition
 * joins a world, a situation and a lineage, and holds the text keys built for them in its
 * constructor. Its weight is a cached answer to whether the lineage's trade is in that situation
 * now, so it has to be renewed before a draw. The manager owns the definitions in one static map
 * shared by all callers, and hands them out as plain pointers.
 */
#pragma once

#include <array>
#include <map>

#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/trades/trade_speech_type.h"
#include "game/spine/collections/weighted_object.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

/// What one lineage's investor says in one situation. It has weight while that lineage's trade is in the situation.
class TradeSpeechDefinition : public DefinitionBase, public IWeightedObject {
public:
    // The lineage's index, the line, the world.
    static constexpr std::string_view LOCALIZATION_KEY_FIRST_TRADE_AVAILABLE =
        "PHRASE_FIRST_TRADE_AVAILABLE_VORSK_{0}_{1}";
    static constexpr std::string_view LOCALIZATION_KEY_TRADE_AVAILABLE = "PHRASE_TRADE_AVAILABLE_VORSK_{0}_{1}";
    static constexpr std::string_view LOCALIZATION_KEY_TRADE_NOT_AVAILABLE = "PHRASE_TRADE_NOT_AVAILABLE_VORSK_{0}_{1}";
    // The festival keys add the world as {2}, placed before the lineage and the line, so each
    // world has texts of its own.
    static constexpr std::string_view LOCALIZATION_KEY_FESTIVAL_FIRST_TRADE_AVAILABLE =
        "PHRASE_FIRST_TRADE_AVAILABLE_VORSK_{2}_{0}_{1}";
    static constexpr std::string_view LOCALIZATION_KEY_FESTIVAL_TRADE_AVAILABLE =
        "PHRASE_TRADE_AVAILABLE_VORSK_{2}_{0}_{1}";
    static constexpr std::string_view LOCALIZATION_KEY_FESTIVAL_TRADE_NOT_AVAILABLE =
        "PHRASE_TRADE_NOT_AVAILABLE_VORSK_{2}_{0}_{1}";

    // `num_localization_keys` sets how many lines are built, numbered from 00; zero gives a
    // definition without speeches.
    TradeSpeechDefinition(Trel::WorldType world_type, Trel::TradeSpeechType trade_speech_type,
                          Trel::LineageType lineage_type, int num_localization_keys);

    // The types are written with `Trel::` because methods of the same names hide them inside this
    // class.
    Trel::WorldType WorldType() const { return m_world_type; }
    Trel::TradeSpeechType TradeSpeechType() const { return m_trade_speech_type; }
    Trel::LineageType LineageType() const { return m_lineage_type; }

    /// Text keys.
    const std::vector<std::string>& Speeches() const { return m_speeches; }
    // Gives a text key, not the finished text.
    std::string get_random_speech() const;

    int Weight() const override { return m_weight; }
    // Looks up the world's trade again on each call and ignores `source`.
    void cache_weight(std::string_view source) override;

private:
    Trel::WorldType m_world_type;
    Trel::TradeSpeechType m_trade_speech_type;
    Trel::LineageType m_lineage_type;
    std::vector<std::string> m_speeches;
    // A snapshot from the last `cache_weight`. It starts at 0, so a new definition carries no
    // weight until then.
    int m_weight = 0;
};

/// Picks who speaks on the trade screen.
class TradeSpeechManager {
public:
    struct TradeSpeechWorldDefinition {
        TradeSpeechType m_trade_speech_type = TradeSpeechType::Invalid;
        /// One for each lineage.
        std::vector<TradeSpeechDefinition> m_speech_definitions;
    };

    // Lines for each lineage. A raised count makes keys with new numbers, which need texts: going
    // from 12 to 13 adds the line numbered 12.
    static constexpr int NUM_DEFINITIONS_FIRST_TRADE_AVAILABLE = 1;
    static constexpr int NUM_DEFINITIONS_TRADE_AVAILABLE = 12;
    static constexpr int NUM_DEFINITIONS_TRADE_NOT_AVAILABLE = 13;
    // Lines of one lineage over the three situations: 1 + 12 + 13 = 26.
    static constexpr int TOTAL_DEFINITIONS =
        NUM_DEFINITIONS_FIRST_TRADE_AVAILABLE + NUM_DEFINITIONS_TRADE_AVAILABLE + NUM_DEFINITIONS_TRADE_NOT_AVAILABLE;

    // Has an effect once for each world; later calls leave its sets as they are.
    static void setup(WorldType world_type);
    static TradeSpeechWorldDefinition create_world_definition(WorldType world_type, TradeSpeechType trade_speech_type,
                                                              int num_definition);

    /// `Invalid` lets the situation decide. Null when no trade fits.
    static const TradeSpeechDefinition* get_speech(WorldType world_type, TradeSpeechType speech_type);

private:
    // The array size has to match the number of sets that `setup` lists: a new situation needs a
    // larger array. Pointers from `get_speech` lead into the vectors held here, so those must not
    // grow or be replaced.
    static inline std::map<WorldType, std::array<TradeSpeechWorldDefinition, 3>> m_world_definitions;
};

}  // namespace Trel
