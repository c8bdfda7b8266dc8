/*
 * Hands the same text to the parsers of dates, offsets and spans in turn, and aborts when an
 * accepted value differs from its own written form parsed again.
 */
#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/core/text/number_text.h"
#include "engine/core/time/date_time.h"

using namespace Engine;

/// The input is a text, then optionally "|" and a pattern. No reader may throw, and what one accepts must round-trip.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = as_text({data, size});
    const std::string_view text = input.substr(0, input.find('|'));
    // Without a '|', text.size() + 1 is one past the input and substr would throw; the min turns
    // "abc" into start 3, an empty pattern, while "abc|d" starts at 4.
    const std::string_view pattern = input.substr(std::min(text.size() + 1, size));

    for (const auto& date :
         {DateTime::parse(text), DateTime::parse(text, Culture::get("de-DE")), DateTime::parse_utc(text),
          DateTime::parse_exact(text, pattern), DateTime::from_binary(parse_int64(text).value_or(0))}) {
        if (date && DateTime::parse_utc(date->with_kind(DateTimeKind::Utc).to_string("o")) != date) std::abort();
    }
    if (const auto stamp = DateTimeOffset::parse(text)) {
        const auto again = DateTimeOffset::parse(stamp->to_string("o"));
        if (!again || again->to_utc() != stamp->to_utc()) std::abort();
    }
    if (const auto span = TimeSpan::parse(text); span && TimeSpan::parse(span->to_string()) != span) std::abort();
    return 0;
}
