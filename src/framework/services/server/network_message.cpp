/*
 * Turns a network message into text and back. ToString writes a prefix and then keys with their
 * values in a fixed order; the constructor finds the same keys and cuts out the text between them.
 * Both rely on one key table, so a change to a key affects reading as well as writing.
 */
#include "framework/services/server/network_message.h"

#include <cmath>

#include "engine/core/data/value.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {
namespace {

using namespace Engine;

constexpr std::string_view FULL_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";

// The values index STRING_FORMAT_KEYS and the parsed list, so their order must match that table.
enum Field { ID, URL, JSON, QUERY_JSON, NAME, SOURCE, STATUS, TYPE, ENCRYPTED, RESPONSE_TIME, TIME, COLOR };

// Empty text marks a flag that was not set, as distinct from "False".
std::string text_of(const std::optional<bool>& flag) {
    if (!flag) return {};
    return *flag ? "True" : "False";
}

}  // namespace

NetworkMessage::NetworkMessage(std::string_view parse_text, bool log_empty_fields) {
    if (parse_text.empty()) {
        DebugManager::log_error("NetworkMessage: constructor: no parse text passed to constructor.");
        return;
    }
    // Optional, because 0 is a valid position.
    std::array<std::optional<std::size_t>, STRING_FORMAT_KEYS.size()> starts;
    for (std::size_t index = 0; index < starts.size(); ++index) {
        const auto found = parse_text.find(STRING_FORMAT_KEYS[index]);
        if (found != std::string_view::npos) starts[index] = found;
    }
    std::vector<std::string> values;
    for (std::size_t index = 0; index < starts.size(); ++index) {
        if (!starts[index]) {
            values.emplace_back();
            continue;
        }
        const std::size_t begin = *starts[index] + STRING_FORMAT_KEYS[index].size();
        std::size_t end = parse_text.size();
        // The value ends at the next key that is present, so missing ones are passed over: with
        // URL absent, the ID text runs up to JSON. A key that starts right at begin leaves an
        // empty value.
        for (std::size_t next = index + 1; next < starts.size(); ++next) {
            if (starts[next] && *starts[next] >= begin) {
                end = *starts[next];
                break;
            }
        }
        values.emplace_back(begin < end ? parse_text.substr(begin, end - begin) : std::string_view());
    }
    if (values.size() != STRING_FORMAT_KEYS.size()) {
        DebugManager::log_error("NetworkMessage: constructor: failed to parse all keys in passed text.");
        return;
    }
    const auto optional_text = [&](Field field) {
        return values[field].empty() ? std::nullopt : std::optional(values[field]);
    };
    // Qualified because plain ID names the member here.
    ID = optional_text(Field::ID);
    MessageURL = optional_text(URL);
    MessageJSON = optional_text(JSON);
    MessageQueryJSON = optional_text(QUERY_JSON);
    MessageName = optional_text(NAME);
    MessageSource = optional_text(SOURCE);
    MessageStatus = enum_from_name<NetworkMessageStatus>(values[STATUS]).value_or(NetworkMessageStatus::Invalid);
    MessageType = enum_from_name<NetworkMessageType>(values[TYPE]).value_or(NetworkMessageType::Invalid);
    // "TRUE" gives true and other non-empty text false; empty text leaves the flag as it was.
    if (!values[ENCRYPTED].empty()) MessageEncrypted = equals_ignore_case(values[ENCRYPTED], "true");
    // A missing or unreadable number becomes -1. Unlike NaN, that is a number, so ToString writes
    // it.
    ResponseTime = parse_double(values[RESPONSE_TIME]).value_or(-1);
    Time = DateTime::parse_exact(values[TIME], DATE_TIME_FORMAT).value_or(DateTime::MAX);
    MessageColor = optional_text(COLOR);
    LogEmptyFields = log_empty_fields;
}

std::string NetworkMessage::ToString() const {
    std::string text(NETWORK_MESSAGE_STRING_PREFIX);
    const auto add = [&](Field field, std::string_view value) {
        if (LogEmptyFields || !value.empty()) text.append(STRING_FORMAT_KEYS[field]).append(value);
    };
    add(Field::ID, ID.value_or(""));
    add(URL, MessageURL.value_or(""));
    add(JSON, MessageJSON.value_or(""));
    add(QUERY_JSON, MessageQueryJSON.value_or(""));
    add(NAME, MessageName.value_or(""));
    add(SOURCE, MessageSource.value_or(""));
    const bool full = LogEmptyFields;
    // Passing "" lets add drop an Invalid status, unless empty fields are wanted.
    add(STATUS, full || MessageStatus != NetworkMessageStatus::Invalid ? enum_name(MessageStatus) : "");
    add(TYPE, full || MessageType != NetworkMessageType::Invalid ? enum_name(MessageType) : "");
    add(ENCRYPTED, text_of(MessageEncrypted));
    // NaN is tested here, since its text is not empty and add would keep it.
    if (full || !std::isnan(ResponseTime)) add(RESPONSE_TIME, Value(ResponseTime).to_string());
    // Goes past add, so the time is written in both modes, even when it is DateTime::MAX.
    text.append(STRING_FORMAT_KEYS[TIME]).append(Time.to_string(full ? FULL_TIME_FORMAT : DATE_TIME_FORMAT));
    add(COLOR, MessageColor.value_or(""));
    return text;
}

}  // namespace Ostrik
