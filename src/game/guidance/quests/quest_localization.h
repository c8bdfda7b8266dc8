#pragma once

#include <string>

namespace Trel {

class BusinessSlot;
class Quest;

/// What the player reads about a quest. All of it is empty for a quest without a definition.
class QuestLocalization {
public:
    struct TargetInfo {
        std::string currency_name;
        std::string lineage_name;
        const BusinessSlot* business_slot = nullptr;
    };

    static TargetInfo get_quest_target_info(const Quest& quest);

    static std::string get_display_name(const Quest& quest);
    static std::string get_description(const Quest& quest, bool multiline);
    static std::string get_description_progress(const Quest& quest);
};

}  // namespace Trel
