#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// An absolute URI of any scheme, in normal form: scheme and host in lower case, no default port, no "." or ".."
/// steps, and what a URI cannot hold (blanks, non-ASCII bytes) percent-encoded.
struct Uri {
    static std::optional<Uri> parse(std::string_view text);

    /// "host" or "host:port".
    std::string Authority() const;
    std::string to_string() const;

    bool operator==(const Uri&) const = default;

    std::string scheme;
    std::string user_info;
    /// An IPv6 address keeps its brackets. Absent where no "//" follows the scheme, as in "mailto:".
    std::optional<std::string> host;
    std::optional<int> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

/// Encodes every byte but letters, digits and "-._~".
std::string percent_encode(std::string_view text);
/// A "%" that starts no valid escape stays as it is, and so does "+".
std::string percent_decode(std::string_view text);

}  // namespace Engine
