/*
 * Decodes slot and business ids by their hexadecimal digits and groups them by lineage. The world
 * is decoded first, because the lineage digits are just an index into that world's lineages. The
 * grouped tables are built on first use and then shared by reference.
 */
#include "game/economy/businesses/business_enums.h"

namespace Trel {
namespace {

constexpr int FESTIVAL_MARK = 0xF;

template <class ID>
Engine::OrderedMap<LineageType, std::vector<ID>> group_by_lineage() {
    Engine::OrderedMap<LineageType, std::vector<ID>> groups;
    // Ids are appended in the order enum_members yields them, which sets their positions in the
    // lists.
    for (const ID id : Engine::enum_members<ID>()) {
        if (id != ID::Invalid) groups[BusinessEnums::get_lineage_type(id)].push_back(id);
    }
    return groups;
}

}  // namespace

const Engine::OrderedMap<LineageType, std::vector<BusinessSlotID>>& BusinessEnums::LINEAGE_SLOT_IDS() {
    static const auto s_ids = group_by_lineage<BusinessSlotID>();
    return s_ids;
}

const Engine::OrderedMap<LineageType, std::vector<BusinessID>>& BusinessEnums::LINEAGE_BUSINESS_IDS() {
    static const auto s_ids = group_by_lineage<BusinessID>();
    return s_ids;
}

int BusinessEnums::get_index_in_lineage(BusinessSlotID slot_id) {
    return slot_id == BusinessSlotID::Invalid ? -1 : static_cast<int>(slot_id) & BUSINESS_MASK;
}

LineageType BusinessEnums::get_lineage_type(int id) {
    const auto lineages = LineageEnums::get_lineages(get_world_type(id));
    const int index = (id & LINEAGE_MASK) >> 8;
    return index < std::ssize(lineages) ? lineages[index] : LineageType::Invalid;
}

WorldType BusinessEnums::get_world_type(int id) {
    if (id < 0) return WorldType::Invalid;
    const int digits = (id & WORLD_MASK) >> 16;
    if (digits == 0) return WorldType::Main;

    // The digits are read as decimal: 0xF11 gives tens 1 and ones 1, hence F00 + 11. This needs
    // F00 to F11 to be consecutive in WorldType.
    const int tens = digits >> 4 & 0xF;
    const int ones = digits & 0xF;
    const auto world = static_cast<WorldType>(static_cast<int>(WorldType::F00) + 10 * tens + ones);
    // The test on ones rejects digits such as 0xF0A, which would otherwise add up to 10 and pass
    // for F10.
    return digits >> 8 == FESTIVAL_MARK && ones <= 9 && world <= WorldType::F11 ? world : WorldType::Invalid;
}

}  // namespace Trel
