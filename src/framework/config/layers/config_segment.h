#pragma once

#include "framework/config/values/value_registry.h"

namespace Ostrik {

/// One alternative set of a layer's values, with the condition under which it counts.
class ConfigSegment {
public:
    static constexpr std::string_view SYSTEM_LOG_ID = "RemoteConfig";
    static constexpr std::string_view KEY_NAME = "segname";
    static constexpr std::string_view KEY_PREREQ = "prereq";
    static constexpr std::string_view KEY_CONTENTS = "contents";

    std::string Name;
    std::string PreReq;
    ValueRegistry Contents;
    int ID = 0;

    void deserialize(const Engine::ValueMap& dict);
    /// Members are named "type:key" or just "key". One that cannot be stored is logged and skipped.
    void parse_contents(const Engine::ValueMap& contents);

    std::string to_json(std::string_view section_indent, std::string_view line_indent, std::string_view line_end) const;
    /// Empty for a type that files cannot hold.
    static std::string elem_to_type_prefix(const ValueElem& elem);

    bool is_active(ValueRegistry& registry) const;
    bool is_expression_driven() const;

    void merge_into(ValueRegistry& registry, int order) const { registry.overlay(Contents, order); }
    void remove_all() { Contents.remove_all(); }

private:
    void parse_member(std::string_view member_name, const Engine::Value& value);
    void parse_bare_member(std::string_view key, const Engine::Value& value);
};

}  // namespace Ostrik
