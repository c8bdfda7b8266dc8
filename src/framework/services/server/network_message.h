/*
 * Holds one traffic record as plain public fields, together with the prefix, time format and field
 * keys of its text form. A sender default-constructs a record, fills in the fields it knows and
 * calls ToString, as QVServerCall does for each request and reply; the other constructor goes from
 * text back to fields.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/named_enum.h"
#include "engine/core/time/date_time.h"

namespace Ostrik {

ENGINE_ENUM(NetworkMessageStatus, Invalid, Queued, Sent);
ENGINE_ENUM(NetworkMessageType, Invalid, Receive, Send);

/// The text record of one message exchanged with the studio server, as the traffic log holds it.
class NetworkMessage {
public:
    static constexpr std::string_view NETWORK_MESSAGE_STRING_PREFIX = "[NetworkMessage: ";
    static constexpr std::string_view DATE_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss.fff";
    // The keys stand in the same order as the fields ID to MessageColor below, so index 6 is
    // MessageStatus and index 9 is ResponseTime. Each key but the first carries its own leading ",
    // ". A new field needs its key at the matching place and a larger array size.
    static constexpr std::array<std::string_view, 12> STRING_FORMAT_KEYS = {"ID=",
                                                                            ", MessageURL=",
                                                                            ", MessageJSON=",
                                                                            ", MessageQueryJSON=",
                                                                            ", MessageName=",
                                                                            ", MessageSource=",
                                                                            ", MessageStatus=",
                                                                            ", MessageType=",
                                                                            ", MessageEncrypted=",
                                                                            ", ResponseTime=",
                                                                            ", Time=",
                                                                            ", MessageColor="};

    NetworkMessage() = default;
    /// Reads a text form back; what does not parse is logged.
    NetworkMessage(std::string_view parse_text, bool log_empty_fields);

    std::string ToString() const;

    // An empty optional means the value was not given, which is different from an empty text.
    std::optional<std::string> ID;
    std::optional<std::string> MessageURL;
    std::optional<std::string> MessageJSON;
    std::optional<std::string> MessageQueryJSON;
    std::optional<std::string> MessageName;
    std::optional<std::string> MessageSource;
    NetworkMessageStatus MessageStatus = NetworkMessageStatus::Invalid;
    NetworkMessageType MessageType = NetworkMessageType::Invalid;
    std::optional<bool> MessageEncrypted;
    /// Milliseconds.
    double ResponseTime = 0;
    Engine::DateTime Time;
    std::optional<std::string> MessageColor;
    // An option of the record, not part of its text: it has no entry in STRING_FORMAT_KEYS.
    bool LogEmptyFields = false;
};

}  // namespace Ostrik
