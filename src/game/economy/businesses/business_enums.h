/*
 * Defines the slot and business ids and the class that takes them apart. World, lineage and
 * position are packed into the number itself, so decoding needs shifts and masks rather than a
 * table. Both enums share this layout, which lets their typed overloads forward to the same
 * integer functions. A new world or lineage must therefore follow the digit pattern, and its
 * lineages must match the order that LineageEnums returns.
 */
#pragma once

#include "engine/core/named_enum.h"
#include "game/economy/lineages/lineage_enums.h"

namespace Trel {

// The hexadecimal digits of an id spell its name: world, lineage, position. IDS_4(BusinessSlotF11_01, 0xF1101) stands
// for the four members from BusinessSlotF11_01_00 = 0xF110100 to BusinessSlotF11_01_03 = 0xF110103.
// clang-format off
#define IDS_3(name, code) name##_00 = code##00, name##_01 = code##01, name##_02 = code##02
// Each macro extends the one before it by a member, pasting two digits onto both the name and the
// code.
#define IDS_4(name, code) IDS_3(name, code), name##_03 = code##03
#define IDS_5(name, code) IDS_4(name, code), name##_04 = code##04
#define IDS_6(name, code) IDS_5(name, code), name##_05 = code##05
#define IDS_7(name, code) IDS_6(name, code), name##_06 = code##06
#define IDS_8(name, code) IDS_7(name, code), name##_07 = code##07
#define IDS_9(name, code) IDS_8(name, code), name##_08 = code##08
#define IDS_10(name, code) IDS_9(name, code), name##_09 = code##09
// The pasted digits are hexadecimal, so the member named _10 ends in 0x10, which is 16 and not 10.
#define IDS_11(name, code) IDS_10(name, code), name##_10 = code##10

// No lineage has more than ten slots, so the last two digits stay within 00 to 09 and equal the
// slot's position in its lineage.
ENGINE_ENUM(BusinessSlotID, Invalid = -1,
    IDS_10(BusinessSlot00, 0x00), IDS_10(BusinessSlot01, 0x01), IDS_10(BusinessSlot02, 0x02),
    IDS_10(BusinessSlot03, 0x03), IDS_10(BusinessSlot04, 0x04),
    IDS_10(BusinessSlotF00_00, 0xF0000), IDS_10(BusinessSlotF00_01, 0xF0001), IDS_10(BusinessSlotF00_02, 0xF0002),
    IDS_10(BusinessSlotF01_00, 0xF0100), IDS_10(BusinessSlotF01_01, 0xF0101), IDS_10(BusinessSlotF01_02, 0xF0102),
    IDS_10(BusinessSlotF02_00, 0xF0200), IDS_10(BusinessSlotF02_01, 0xF0201), IDS_10(BusinessSlotF02_02, 0xF0202),
    IDS_10(BusinessSlotF03_00, 0xF0300), IDS_10(BusinessSlotF03_01, 0xF0301), IDS_10(BusinessSlotF03_02, 0xF0302),
    IDS_10(BusinessSlotF04_00, 0xF0400), IDS_10(BusinessSlotF04_01, 0xF0401), IDS_10(BusinessSlotF04_02, 0xF0402),
    IDS_10(BusinessSlotF05_00, 0xF0500), IDS_10(BusinessSlotF05_01, 0xF0501), IDS_10(BusinessSlotF05_02, 0xF0502),
    IDS_10(BusinessSlotF06_00, 0xF0600), IDS_10(BusinessSlotF06_01, 0xF0601), IDS_10(BusinessSlotF06_02, 0xF0602),
    IDS_10(BusinessSlotF06_03, 0xF0603),
    IDS_10(BusinessSlotF07_00, 0xF0700), IDS_10(BusinessSlotF07_01, 0xF0701), IDS_10(BusinessSlotF07_02, 0xF0702),
    IDS_10(BusinessSlotF07_03, 0xF0703),
    IDS_5(BusinessSlotF08_00, 0xF0800), IDS_3(BusinessSlotF08_01, 0xF0801),
    IDS_4(BusinessSlotF09_00, 0xF0900), IDS_4(BusinessSlotF09_01, 0xF0901),
    IDS_5(BusinessSlotF10_00, 0xF1000), IDS_3(BusinessSlotF10_01, 0xF1001),
    IDS_4(BusinessSlotF11_00, 0xF1100), IDS_4(BusinessSlotF11_01, 0xF1101));

// The main world's lineages have eleven businesses for ten slots. Their last member, such as
// Business00_10 = 0x0010, has a low byte of 16 although it is eleventh in line.
ENGINE_ENUM(BusinessID, Invalid = -1,
    IDS_11(Business00, 0x00), IDS_11(Business01, 0x01), IDS_11(Business02, 0x02),
    IDS_11(Business03, 0x03), IDS_11(Business04, 0x04),
    IDS_7(BusinessF00_00, 0xF0000), IDS_6(BusinessF00_01, 0xF0001), IDS_5(BusinessF00_02, 0xF0002),
    IDS_7(BusinessF01_00, 0xF0100), IDS_6(BusinessF01_01, 0xF0101), IDS_5(BusinessF01_02, 0xF0102),
    IDS_7(BusinessF02_00, 0xF0200), IDS_6(BusinessF02_01, 0xF0201), IDS_5(BusinessF02_02, 0xF0202),
    IDS_7(BusinessF03_00, 0xF0300), IDS_6(BusinessF03_01, 0xF0301), IDS_5(BusinessF03_02, 0xF0302),
    IDS_7(BusinessF04_00, 0xF0400), IDS_6(BusinessF04_01, 0xF0401), IDS_5(BusinessF04_02, 0xF0402),
    IDS_7(BusinessF05_00, 0xF0500), IDS_6(BusinessF05_01, 0xF0501), IDS_5(BusinessF05_02, 0xF0502),
    IDS_8(BusinessF06_00, 0xF0600), IDS_7(BusinessF06_01, 0xF0601), IDS_6(BusinessF06_02, 0xF0602),
    IDS_5(BusinessF06_03, 0xF0603),
    IDS_8(BusinessF07_00, 0xF0700), IDS_7(BusinessF07_01, 0xF0701), IDS_6(BusinessF07_02, 0xF0702),
    IDS_5(BusinessF07_03, 0xF0703),
    IDS_6(BusinessF08_00, 0xF0800), IDS_4(BusinessF08_01, 0xF0801),
    IDS_5(BusinessF09_00, 0xF0900), IDS_5(BusinessF09_01, 0xF0901),
    IDS_6(BusinessF10_00, 0xF1000), IDS_4(BusinessF10_01, 0xF1001),
    IDS_5(BusinessF11_00, 0xF1100), IDS_5(BusinessF11_01, 0xF1101));
// clang-format on

#undef IDS_3
#undef IDS_4
#undef IDS_5
#undef IDS_6
#undef IDS_7
#undef IDS_8
#undef IDS_9
#undef IDS_10
#undef IDS_11

/// How many levels one press of a buy button asks for.
ENGINE_ENUM(BusinessPurchaseType, Invalid = -1, One = 0, TenPercent = 1, FiftyPercent = 2, Max = 3);

/// Takes slot and business ids apart.
class BusinessEnums {
public:
    // For 0xF060207 the three masks, once shifted down, give position 07, lineage 02 and world
    // F06.
    static constexpr int BUSINESS_MASK = 0xFF;
    static constexpr int LINEAGE_MASK = 0xFF00;
    static constexpr int WORLD_MASK = 0x0FFF0000;

    /// Each lineage's ids, by position.
    static const Engine::OrderedMap<LineageType, std::vector<BusinessSlotID>>& LINEAGE_SLOT_IDS();
    // Use the place in the list, not the low byte of the id, as the position: Business00_10 stands
    // at index 10 while its low byte is 16.
    static const Engine::OrderedMap<LineageType, std::vector<BusinessID>>& LINEAGE_BUSINESS_IDS();

    /// -1 for `Invalid`.
    static int get_index_in_lineage(BusinessSlotID slot_id);

    // Invalid if the lineage digits reach past the lineages of the id's world. 0xF110103 has
    // lineage digits 01 and so gets the second lineage of F11.
    static LineageType get_lineage_type(int id);
    static LineageType get_lineage_type(BusinessSlotID id) { return get_lineage_type(static_cast<int>(id)); }
    static LineageType get_lineage_type(BusinessID id) { return get_lineage_type(static_cast<int>(id)); }

    // Negative ids, and festival digits that name no world up to F11, give Invalid. World digits
    // of zero mean the main world, so 0x0305 belongs to Main.
    static WorldType get_world_type(int id);
    static WorldType get_world_type(BusinessSlotID id) { return get_world_type(static_cast<int>(id)); }
    static WorldType get_world_type(BusinessID id) { return get_world_type(static_cast<int>(id)); }
};

}  // namespace Trel
