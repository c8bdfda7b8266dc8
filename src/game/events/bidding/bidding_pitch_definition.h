#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/events/investors/vorsk_enums.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable.h"
#include "game/spine/saving/persistent_set.h"

namespace Trel {

class BiddingMinigameSettings;

/// A product to pitch: its sector, its banter, and the lines at which investors drop out.
class BiddingPitchDefinition : public DefinitionBase {
public:
    static constexpr int MAX_PHRASE_COUNT = 10;

    static void describe(Engine::TypeInfo<BiddingPitchDefinition>& type);

    const std::string& PitchID() const { return m_pitch_id; }
    SectorID Sector() const { return m_sector; }
    const std::vector<PhraseDefinition>& Phrases() const { return m_phrases; }
    /// The product's localized name.
    std::string DisplayName() const override;
    /// The product's icon, named by what follows the id's last '_'; empty without one.
    std::string ProductIcon() const;

    /// The index of the line at which that sector's investor drops out; -1 for never.
    int get_out_phrase(SectorID sector) const;
    /// The first sector that drops out at that line; Invalid for none or a line that is not there.
    SectorID get_out_sector(int phrase_index) const;
    bool has_dialog(SectorID sector) const;
    bool is_forced_out(SectorID sector) const { return get_out_phrase(sector) >= 0; }
    bool is_forced_in(SectorID sector) const { return !is_forced_out(sector) && has_dialog(sector); }
    bool is_relevant(SectorID sector) const { return sector == m_sector || has_dialog(sector); }
    bool is_valid(const std::set<std::string>* exclude_pitch_ids) const {
        return !exclude_pitch_ids || !exclude_pitch_ids->contains(m_pitch_id);
    }
    /// The last sector, by value, that is not the pitch's own and has no line; its investor stays away.
    SectorID get_excluded_sector() const;

private:
    std::string m_pitch_id;
    SectorID m_sector = SectorID::Invalid;
    int m_out_phrase_entertainment = -1;
    int m_out_phrase_homegoods = -1;
    int m_out_phrase_hospitality = -1;
    int m_out_phrase_tech = -1;
    int m_out_phrase_travel = -1;
    std::vector<PhraseDefinition> m_phrases;
};

/// The catalogue of pitches, and which of them were played since it last went round.
class BiddingPitchManager : public ManagerScriptable<BiddingPitchManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "BiddingMinigame/Pitches/";
    static constexpr std::string_view SAVE_KEY_USED_PITCH_IDS = "BiddingPitchManager::UsedPitchIDs";

    static void describe(Engine::TypeInfo<BiddingPitchManager>& type);
    /// The loaded catalogue, or else the main world's default.
    static Engine::Ref<BiddingPitchManager> load_manager();

    void setup(Engine::Ref<BiddingMinigameSettings> settings);
    void setup() override;

    const std::vector<BiddingPitchDefinition>& Definitions() const { return m_definitions; }
    const PersistentSet<std::string>& UsedPitchIDs() const { return *m_used_pitch_ids; }

    const BiddingPitchDefinition* get_definition(std::string_view pitch_id) const;
    /// Null for a sector without pitches.
    const std::vector<const BiddingPitchDefinition*>* get_definitions(SectorID sector) const;
    /// One of those not excluded, each as likely.
    const BiddingPitchDefinition* get_random_pitch(const std::set<std::string>* exclude_pitch_ids) const;
    /// The scripted pitch for 0, else one not played since the catalogue last went round.
    const BiddingPitchDefinition* get_next_pitch(int next_pitch_number) const;
    void use_pitch(const BiddingPitchDefinition* definition) const;

private:
    std::vector<BiddingPitchDefinition> m_definitions;
    Engine::Ref<BiddingMinigameSettings> m_settings;
    std::unique_ptr<PersistentSet<std::string>> m_used_pitch_ids;
    std::map<SectorID, std::vector<const BiddingPitchDefinition*>> m_sector_definitions;
};

}  // namespace Trel
