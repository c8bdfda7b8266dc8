#include "engine/net/uri.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "engine/core/text/strings.h"

namespace Engine {
namespace {

constexpr size_t NONE = std::string_view::npos;
constexpr std::string_view UNRESERVED_MARKS = "-._~";
constexpr std::string_view ALLOWED_MARKS = "-._~!$&'()*+,;=:@/?[]";

bool is_alphanumeric_or(char c, std::string_view marks) {
    return is_ascii_letter(c) || is_ascii_digit(c) || marks.find(c) != NONE;
}

bool holds_only(std::string_view text, std::string_view marks) {
    return std::all_of(text.begin(), text.end(), [&](char c) { return is_alphanumeric_or(c, marks); });
}

template <class Number>
std::optional<Number> whole_number(std::string_view digits, int base) {
    Number number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
    return error == std::errc() && end == digits.data() + digits.size() ? std::optional(number) : std::nullopt;
}

std::optional<unsigned char> escape_at(std::string_view text, size_t index) {
    if (text[index] != '%' || index + 2 >= text.size()) return std::nullopt;
    return whole_number<unsigned char>(text.substr(index + 1, 2), 16);
}

void append_escape(std::string& text, char c) {
    text += fmt::format("%{:02X}", static_cast<unsigned char>(c));
}

std::string escape_illegal(std::string_view text, std::string_view marks = ALLOWED_MARKS) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (is_alphanumeric_or(text[i], marks) || escape_at(text, i)) {
            result += text[i];
        } else {
            append_escape(result, text[i]);
        }
    }
    return result;
}

/// Cuts what follows the first `mark` off `text`.
std::optional<std::string> take_tail(std::string_view& text, char mark) {
    const size_t start = text.find(mark);
    if (start == NONE) return std::nullopt;
    const std::string_view tail = text.substr(start + 1);
    text = text.substr(0, start);
    return escape_illegal(tail);
}

std::string without_dot_steps(std::string_view path) {
    std::vector<std::string_view> steps;
    for (size_t start = 1, end = 0; start <= path.size(); start = end + 1) {
        end = std::min(path.find('/', start), path.size());
        const std::string_view step = path.substr(start, end - start);
        const bool is_dots = step == "." || step == "..";
        if (step == ".." && !steps.empty()) steps.pop_back();
        if (!is_dots) steps.push_back(step);
        if (is_dots && end == path.size()) steps.emplace_back();
    }
    return "/" + join(steps, "/");
}

bool is_host(std::string_view host) {
    if (!host.starts_with('[')) return holds_only(host, UNRESERVED_MARKS);
    return host.size() > 2 && host.ends_with(']') && holds_only(host.substr(1, host.size() - 2), ":.");
}

bool read_authority(std::string_view authority, Uri& uri) {
    if (const size_t at = authority.rfind('@'); at != NONE) {
        uri.user_info = escape_illegal(authority.substr(0, at), "-._~!$&'()*+,;=:");
        authority.remove_prefix(at + 1);
    }
    if (const size_t colon = authority.rfind(':'); colon != NONE && !authority.ends_with(']')) {
        const std::string_view digits = authority.substr(colon + 1);
        uri.port = whole_number<std::uint16_t>(digits, 10);
        if (!uri.port && !digits.empty()) return false;
        authority = authority.substr(0, colon);
    }
    if (!is_host(authority)) return false;
    if ((uri.scheme == "http" && uri.port == 80) || (uri.scheme == "https" && uri.port == 443)) uri.port.reset();
    uri.host = to_lower_ascii(authority);
    return true;
}

}  // namespace

std::optional<Uri> Uri::parse(std::string_view text) {
    text = trim(text);
    const size_t colon = text.find(':');
    if (colon == NONE || !is_ascii_letter(text[0]) || !holds_only(text.substr(0, colon), "+-.")) return std::nullopt;

    Uri uri{.scheme = to_lower_ascii(text.substr(0, colon))};
    text.remove_prefix(colon + 1);
    uri.fragment = take_tail(text, '#');
    uri.query = take_tail(text, '?');
    if (text.starts_with("//")) {
        const size_t path_start = std::min(text.find('/', 2), text.size());
        if (!read_authority(text.substr(2, path_start - 2), uri)) return std::nullopt;
        uri.path = escape_illegal(without_dot_steps(text.substr(path_start)));
    } else {
        uri.path = escape_illegal(text);
    }

    const bool is_web = uri.scheme == "http" || uri.scheme == "https";
    if (is_web && uri.host.value_or("").empty()) return std::nullopt;
    return uri;
}

std::string Uri::Authority() const {
    return port ? fmt::format("{}:{}", host.value_or(""), *port) : host.value_or("");
}

std::string Uri::to_string() const {
    std::string text = scheme + ':';
    if (host) text += "//" + (user_info.empty() ? "" : user_info + '@') + Authority();
    text += path;
    if (query) text += '?' + *query;
    if (fragment) text += '#' + *fragment;
    return text;
}

std::string percent_encode(std::string_view text) {
    std::string result;
    for (const char c : text) {
        if (is_alphanumeric_or(c, UNRESERVED_MARKS)) {
            result += c;
        } else {
            append_escape(result, c);
        }
    }
    return result;
}

std::string percent_decode(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto escaped = escape_at(text, i);
        result += escaped ? static_cast<char>(*escaped) : text[i];
        if (escaped) i += 2;
    }
    return result;
}

}  // namespace Engine
