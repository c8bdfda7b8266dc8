#pragma once

#include "framework/config/layers/config_segment.h"

namespace Ostrik {

/// A named source of values with a priority. Of its segments only the first whose condition holds counts.
class ConfigLayer {
public:
    static constexpr std::string_view KEY_NAME = "name";
    static constexpr std::string_view KEY_DESC = "description";
    static constexpr std::string_view KEY_ENABLED = "enabled";
    static constexpr std::string_view KEY_PREREQ = "prereq";
    static constexpr std::string_view KEY_ORDER = "order";
    static constexpr std::string_view KEY_CONTENTS = "contents";
    static constexpr std::string_view KEY_SEGMENTS = "segments";

    std::string Name;
    std::string Desc;
    /// Empty, "true", "false" or an expression. Only an expression that holds goes on to ask `PreReq`.
    std::string Enabled;
    std::string PreReq;
    /// The higher one wins.
    int Order = 0;
    std::string Source;
    bool ClearOnReset = false;
    int ID = 0;

    void clear() { remove_all_segments(); }
    void remove_all_segments();
    std::shared_ptr<ConfigSegment> add_default_segment();

    /// A key that is absent leaves its field as it was.
    void deserialize(const Engine::ValueMap& dict, std::string_view source);
    std::string to_json(std::string_view section_indent, std::string_view line_indent, std::string_view line_end) const;

    // Judging leaves the names of the layer and the segment in the registry.
    bool is_active(ValueRegistry& registry) const;
    std::shared_ptr<ConfigSegment> get_active_segment(ValueRegistry& registry) const;
    bool is_expression_driven() const;
    /// Whether or not the layer itself is active.
    void merge_into(ValueRegistry& registry) const;

    bool Equals(const ConfigLayer* other) const { return other && Order == other->Order; }
    int CompareTo(const ConfigLayer* other) const {
        return other ? (Order > other->Order) - (Order < other->Order) : 1;
    }

private:
    void add_segment(std::shared_ptr<ConfigSegment> segment);
    void read_segments(const Engine::Value& segments);
    void log_malformed(std::string_view key) const;

    static inline int s_next_segment_id = 0;

    std::vector<std::shared_ptr<ConfigSegment>> m_list_segments;
};

}  // namespace Ostrik
