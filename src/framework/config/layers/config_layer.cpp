/*
 * Reads a layer from parsed data, writes it back as JSON and decides which of its segments
 * applies. Each segment passes through `add_segment`, which gives it an ID and names its contents,
 * and the order of the list is the order in which segments are tried. Judging a condition writes
 * the name of the layer into the registry first, so that expressions can refer to it. `merge_into`
 * then hands the chosen segment's values on together with `Order`.
 */
#include "framework/config/layers/config_layer.h"

#include "engine/core/text/strings.h"
#include "framework/config/layers/layer_format.h"
#include "framework/config/layers/remote_config_defaults.h"
#include "framework/foundation/data/object_parser.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

void ConfigLayer::remove_all_segments() {
    // The list is emptied before the segments are, and the exchanged vector keeps them alive
    // during the loop. Segments are shared, so another holder sees its contents removed as well.
    for (const auto& segment : std::exchange(m_list_segments, {})) segment->remove_all();
}

std::shared_ptr<ConfigSegment> ConfigLayer::add_default_segment() {
    auto segment = std::make_shared<ConfigSegment>();
    segment->Name = "default";
    add_segment(segment);
    return segment;
}

// The layer's and the segment's names must be final by now, since they are joined here, as in
// "Base:default", and a later renaming does not reach the contents. The ID counter is shared by
// all layers.
void ConfigLayer::add_segment(std::shared_ptr<ConfigSegment> segment) {
    segment->ID = s_next_segment_id++;
    segment->Contents.set_name(Name + ":" + segment->Name);
    m_list_segments.push_back(std::move(segment));
}

void ConfigLayer::deserialize(const Engine::ValueMap& dict, std::string_view source) {
    // The source and the name are read first because `log_malformed` puts both into its message.
    Source = source;
    LayerFormat::read_text(dict, KEY_NAME, Name);
    LayerFormat::read_text(dict, KEY_DESC, Desc);
    LayerFormat::read_text(dict, KEY_ENABLED, Enabled);
    LayerFormat::read_text(dict, KEY_PREREQ, PreReq);
    if (const auto* value = dict.get(KEY_ORDER)) {
        const auto order = LayerFormat::convert<int, ObjectParser::try_convert_to_int>(*value);
        if (!order) log_malformed(KEY_ORDER);
        // An order that cannot be converted is logged and the former one stays.
        Order = order.value_or(Order);
    }

    // When both keys are present, "contents" is ignored. "segments" replaces the existing
    // segments, while "contents" adds a default segment behind them.
    if (const auto* segments = dict.get(KEY_SEGMENTS)) {
        read_segments(*segments);
    } else if (const auto* contents = dict.get(KEY_CONTENTS)) {
        if (!contents->IsMap()) log_malformed(KEY_CONTENTS);
        add_default_segment()->parse_contents(contents->Members());
    }
}

void ConfigLayer::read_segments(const Engine::Value& segments) {
    // Happens before the check, so even a malformed value drops the old segments. Items that are
    // not maps are skipped without a message.
    remove_all_segments();
    if (!segments.IsList()) log_malformed(KEY_SEGMENTS);
    for (const auto& item : segments.Items()) {
        if (!item.IsMap()) continue;
        auto segment = std::make_shared<ConfigSegment>();
        segment->deserialize(item.Members());
        add_segment(std::move(segment));
    }
}

void ConfigLayer::log_malformed(std::string_view key) const {
    DebugManager::log_error(ConfigSegment::SYSTEM_LOG_ID,
                            fmt::format("Unable to read \"{}\" of the layer \"{}\" in {}", key, Name, Source));
}

// Values that came in through "contents" go out under "segments" like the rest. `Source`, `ID` and
// `ClearOnReset` are not written.
std::string ConfigLayer::to_json(std::string_view section_indent, std::string_view line_indent,
                                 std::string_view line_end) const {
    const std::string indent = std::string(section_indent).append(line_indent);
    std::vector<std::string> segments;
    for (const auto& segment : m_list_segments) segments.push_back(segment->to_json(indent, line_indent, line_end));

    std::vector lines = {fmt::format("{}{{", section_indent),
                         indent + LayerFormat::text_member(KEY_NAME, Name),
                         indent + LayerFormat::text_member(KEY_DESC, Desc),
                         indent + LayerFormat::text_member(KEY_ENABLED, Enabled),
                         indent + LayerFormat::text_member(KEY_PREREQ, PreReq),
                         fmt::format("{}\"{}\":{},", indent, KEY_ORDER, Order),
                         fmt::format("{}\"{}\":[", indent, KEY_SEGMENTS)};
    if (!segments.empty()) lines.push_back(Engine::join(segments, fmt::format(",{}", line_end)));
    lines.push_back(indent + "]");
    lines.push_back(fmt::format("{}}}", section_indent));
    return Engine::join(lines, line_end).append(line_end);
}

bool ConfigLayer::is_active(ValueRegistry& registry) const {
    if (!LayerFormat::is_expression(Enabled)) return LayerFormat::holds(Enabled, registry);

    // Has to precede the evaluation, as the expressions read the registry. An `Enabled` that is no
    // expression returns above and leaves the registry's layer name alone.
    registry.set_string(RemoteConfigDefaults::KEY_CURRENT_LAYER, Name);
    return LayerFormat::holds(Enabled, registry) && LayerFormat::holds(PreReq, registry);
}

std::shared_ptr<ConfigSegment> ConfigLayer::get_active_segment(ValueRegistry& registry) const {
    registry.set_string(RemoteConfigDefaults::KEY_CURRENT_LAYER, Name);
    // Stops at the first match, so later segments are not evaluated. With no match the result is
    // null, yet the layer's name has been written.
    for (const auto& segment : m_list_segments) {
        if (segment->is_active(registry)) return segment;
    }
    return nullptr;
}

bool ConfigLayer::is_expression_driven() const {
    return LayerFormat::is_expression(Enabled) || LayerFormat::is_expression(PreReq) ||
           std::ranges::any_of(m_list_segments, &ConfigSegment::is_expression_driven);
}

void ConfigLayer::merge_into(ValueRegistry& registry) const {
    if (const auto segment = get_active_segment(registry)) segment->merge_into(registry, Order);
}

}  // namespace Ostrik
