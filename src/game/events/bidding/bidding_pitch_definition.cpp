/*
 * Describes single pitches and chooses which one is played next. A definition answers which
 * sectors speak, drop out or stay away, all worked out from its phrases and its drop-out indices.
 * The manager needs setup before use: that opens the saved set of used ids and groups the
 * definitions by sector. get_next_pitch then draws among unused pitches, but does not mark its
 * choice; that is left to a separate use_pitch call.
 */
#include "game/events/bidding/bidding_pitch_definition.h"

#include <array>

#include "engine/core/random.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/events/bidding/bidding_minigame_settings.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {
namespace {

// The order matters: get_out_sector returns the first match in it and get_excluded_sector the
// last.
constexpr std::array SECTORS = {SectorID::Entertainment, SectorID::Homegoods, SectorID::Hospitality, SectorID::Tech,
                                SectorID::Travel};

}  // namespace

void BiddingPitchDefinition::describe(Engine::TypeInfo<BiddingPitchDefinition>& type) {
    using D = BiddingPitchDefinition;
    type.base<DefinitionBase>()
        .field("m_pitch_id", &D::m_pitch_id)
        .field("m_sector", &D::m_sector)
        .field("m_out_phrase_entertainment", &D::m_out_phrase_entertainment)
        .field("m_out_phrase_homegoods", &D::m_out_phrase_homegoods)
        .field("m_out_phrase_hospitality", &D::m_out_phrase_hospitality)
        .field("m_out_phrase_tech", &D::m_out_phrase_tech)
        .field("m_out_phrase_travel", &D::m_out_phrase_travel)
        .field("m_phrases", &D::m_phrases);
}

std::string BiddingPitchDefinition::DisplayName() const {
    return Engine::Localization::Get("DISPLAY_NAME_" + m_pitch_id);
}

// For "PRODUCT_001" the lookup gets "001". An id that ends in '_' passes an empty name.
std::string BiddingPitchDefinition::ProductIcon() const {
    const auto separator = m_pitch_id.rfind('_');
    if (separator == std::string::npos) return {};
    return LuckyEventManager::get_random_product_sprite_name(std::string_view(m_pitch_id).substr(separator + 1));
}

int BiddingPitchDefinition::get_out_phrase(SectorID sector) const {
    switch (sector) {
        case SectorID::Entertainment: return m_out_phrase_entertainment;
        case SectorID::Homegoods: return m_out_phrase_homegoods;
        case SectorID::Hospitality: return m_out_phrase_hospitality;
        case SectorID::Tech: return m_out_phrase_tech;
        case SectorID::Travel: return m_out_phrase_travel;
        default: return -1;
    }
}

SectorID BiddingPitchDefinition::get_out_sector(int phrase_index) const {
    // The range check also rejects -1, which would otherwise match the first sector that never
    // drops out.
    if (phrase_index < 0 || static_cast<std::size_t>(phrase_index) >= m_phrases.size()) return SectorID::Invalid;
    for (const SectorID sector : SECTORS) {
        if (get_out_phrase(sector) == phrase_index) return sector;
    }
    return SectorID::Invalid;
}

bool BiddingPitchDefinition::has_dialog(SectorID sector) const {
    return std::ranges::any_of(m_phrases, [sector](const PhraseDefinition& phrase) {
        // Compared as numbers across two types, so a speaker's value must equal that of the sector
        // they speak for.
        return static_cast<int>(phrase.Character()) == static_cast<int>(sector);
    });
}

// The loop runs on after a match. For a Tech pitch where only Entertainment and Travel speak,
// Homegoods is found first and then replaced by Hospitality. Invalid means that every other sector
// has a line.
SectorID BiddingPitchDefinition::get_excluded_sector() const {
    SectorID excluded = SectorID::Invalid;
    for (const SectorID sector : SECTORS) {
        if (sector != m_sector && !has_dialog(sector)) excluded = sector;
    }
    return excluded;
}

void BiddingPitchManager::describe(Engine::TypeInfo<BiddingPitchManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &BiddingPitchManager::m_definitions);
}

Engine::Ref<BiddingPitchManager> BiddingPitchManager::load_manager() {
    if (Data()) return Data();
    return load_variant(WorldManager::create_variant_name("Default", WorldType::Main), RESOURCE_FOLDER);
}

// The settings are kept for get_next_pitch, which passes over the scripted pitch without them.
void BiddingPitchManager::setup(Engine::Ref<BiddingMinigameSettings> settings) {
    m_settings = std::move(settings);
    setup();
}

void BiddingPitchManager::setup() {
    ManagerScriptable::setup();
    m_used_pitch_ids = std::make_unique<PersistentSet<std::string>>(std::string(SAVE_KEY_USED_PITCH_IDS));
    // Cleared first, so a second setup does not list each definition twice.
    m_sector_definitions.clear();
    // The map points into m_definitions, so adding or removing definitions later would leave these
    // pointers dangling until setup runs again.
    for (const auto& definition : m_definitions) m_sector_definitions[definition.Sector()].push_back(&definition);
}

const BiddingPitchDefinition* BiddingPitchManager::get_definition(std::string_view pitch_id) const {
    // An empty id means no pitch was asked for, which is how get_scripted_pitch_id reports that
    // there is none.
    if (pitch_id.empty()) return nullptr;
    const auto found = std::ranges::find(m_definitions, pitch_id, &BiddingPitchDefinition::PitchID);
    return found == m_definitions.end() ? nullptr : &*found;
}

const std::vector<const BiddingPitchDefinition*>* BiddingPitchManager::get_definitions(SectorID sector) const {
    const auto found = m_sector_definitions.find(sector);
    return found == m_sector_definitions.end() ? nullptr : &found->second;
}

// Null means that the exclusions cover the whole catalogue, or that it is empty; get_next_pitch
// takes it as the sign to start a new round. A null set excludes nothing.
const BiddingPitchDefinition* BiddingPitchManager::get_random_pitch(
    const std::set<std::string>* exclude_pitch_ids) const {
    std::vector<const BiddingPitchDefinition*> valid;
    for (const auto& definition : m_definitions) {
        if (definition.is_valid(exclude_pitch_ids)) valid.push_back(&definition);
    }
    if (valid.empty()) return nullptr;
    return valid[Engine::Random::Global().range(0, static_cast<int>(valid.size()))];
}

const BiddingPitchDefinition* BiddingPitchManager::get_next_pitch(int next_pitch_number) const {
    if (next_pitch_number == 0 && m_settings) {
        // The scripted pitch is not checked against the used ids. If its id is not in the
        // catalogue, the choice falls through to a random one.
        if (const auto* scripted = get_definition(m_settings->get_scripted_pitch_id(0))) return scripted;
    }
    if (const auto* fresh = get_random_pitch(m_used_pitch_ids.get())) return fresh;
    // With three pitches all used, the set is emptied and saved, and the next draw is among all
    // three again, the one played last included. The result is null only for an empty catalogue.
    if (m_used_pitch_ids) m_used_pitch_ids->clear_and_save();
    return get_random_pitch(nullptr);
}

// The method is const, yet it changes the saved set, which is held through a pointer. Before setup
// there is no set, and the call does nothing.
void BiddingPitchManager::use_pitch(const BiddingPitchDefinition* definition) const {
    if (!definition || !m_used_pitch_ids) return;
    m_used_pitch_ids->add_and_save(definition->PitchID());
}

}  // namespace Trel
