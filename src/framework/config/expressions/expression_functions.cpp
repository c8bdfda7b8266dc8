#include "framework/config/expressions/expression_functions.h"

#include "engine/core/numbers.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "framework/config/expressions/expression.h"
#include "framework/config/layers/remote_config_defaults.h"
#include "framework/config/values/value_registry.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/platforms.h"

namespace Ostrik {

using Engine::DateTime;
using Engine::TimeSpan;
using Keys = RemoteConfigDefaults;

namespace {

/// The arguments of one call.
struct Call {
    int count() const { return static_cast<int>(params.size()); }
    bool has_only_ints() const {
        return std::ranges::all_of(params, [&](const Token* param) { return param->is_int(registry); });
    }
    bool has_only_texts() const {
        return std::ranges::all_of(params, [&](const Token* param) { return param->is_string(registry); });
    }
    int whole(int index) const { return params[index]->as_int(registry); }
    float real(int index) const { return params[index]->as_float(registry); }
    Token::Text text(int index) const { return params[index]->as_string(registry); }
    std::string registry_text(std::string_view key) const { return registry.get_string(Hash::H(key)).value_or(""); }

    ValueRegistry& registry;
    std::vector<const Token*> params;
};

/// A function whose body runs only for a fitting number of arguments.
template <int Least, int Most, Token (*Body)(const Call&)>
class CountedFn : public ExpressionFn {
public:
    void on_call(const Token* params, ValueRegistry& registry, Token& result) const final {
        Call call{registry};
        for (; params; params = params->Next()) {
            if (params->Type() != TokenType::kEmptyList) call.params.push_back(params);
        }
        if (call.count() >= Least && call.count() <= Most) result = Body(call);
    }
};

Token condition(bool holds) {
    return Token::of(holds ? 1 : 0);
}

Token check_ab_test_enabled(const Call& call) {
    const auto layer = call.registry_text(Keys::KEY_CURRENT_LAYER);
    return condition(call.registry.get_bool(Hash::H(Keys::test_enabled_key(layer))));
}

Token matches_ab_seg_name(const Call& call) {
    const auto segment = call.registry_text(Keys::test_segment_key(call.registry_text(Keys::KEY_CURRENT_LAYER)));
    return condition(!segment.empty() && segment == call.registry_text(Keys::KEY_CURRENT_SEGMENT));
}

Token matches_key(const Call& call, std::uint32_t key_hash) {
    return condition(call.text(0) == call.registry.get_string(key_hash));
}

std::optional<DateTime> parse_date(std::string_view text) {
    return DateTime::parse(text, Engine::Culture::get("en-US"));
}

/// "3d", "3d12h", or the general form.
std::optional<TimeSpan> parse_span(std::string_view text) {
    const auto pieces = Engine::split(text, 'd');
    if (pieces.size() != 2) return TimeSpan::parse(text);

    const auto count = [](std::string_view digits) {
        return std::ranges::all_of(digits, Engine::is_ascii_digit) ? Engine::parse_int(digits) : std::nullopt;
    };
    const std::string_view rest = pieces[1];
    const auto days = count(pieces[0]);
    const auto hours = rest.empty() ? 0 : rest.ends_with('h') ? count(rest.substr(0, rest.size() - 1)) : std::nullopt;
    if (!days || !hours || *hours > 23) return std::nullopt;
    return TimeSpan::from_days(*days) + TimeSpan::from_hours(*hours);
}

/// An argument that was left out is the present moment.
std::optional<DateTime> date_argument(const Call& call, int index) {
    if (index >= call.count()) return Engine::Clock::Now();

    const auto text = call.text(index).value_or("");
    const auto date = parse_date(text);
    if (!date) DebugManager::log_error(Expression::SYSTEM_LOG_ID, "Unable to parse date string : " + text);
    return date;
}

std::optional<DateTime> plus_span(DateTime date, const std::string& text) {
    if (const auto span = parse_span(text)) return date.add_clamped(*span);
    DebugManager::log_error(Expression::SYSTEM_LOG_ID, "Unable to parse time string : " + text);
    return std::nullopt;
}

/// Whether the date stands in that order to now.
template <class Order>
Token compare_date_to_now(const Call& call) {
    if (!call.has_only_texts()) return Token();
    const auto date = date_argument(call, 0);
    const auto now = date_argument(call, 1);
    return date && now ? condition(Order()(*date, *now)) : Token();
}

Token local_between_dates(const Call& call) {
    const auto start = call.has_only_texts() ? date_argument(call, 0) : std::nullopt;
    if (!start) return Token();

    const auto end_text = call.text(1).value_or("");
    // "02:30" is a span here, though it would also read as a time of today.
    auto end = parse_span(end_text) ? std::nullopt : parse_date(end_text);
    if (!end) end = plus_span(*start, end_text);
    const auto now = date_argument(call, 2);
    return end && now ? condition(*start <= *now && *now <= *end) : Token();
}

Token add_to_date(const Call& call) {
    const auto date = call.has_only_texts() ? date_argument(call, 0) : std::nullopt;
    const auto sum = date ? plus_span(*date, call.text(1).value_or("")) : std::nullopt;
    return sum ? Token::of_string(sum->to_string("s")) : Token();
}

template <class Pick>
Token pick_number(const Call& call, const Pick& pick) {
    return call.has_only_ints() ? Token::of(pick(call.whole(0), call.whole(1)))
                                : Token::of(pick(call.real(0), call.real(1)));
}

Token is_ios(const Call&) {
    return condition(Platforms::IsiOS());
}

Token is_android(const Call&) {
    return condition(Platforms::IsGooglePlay());
}

Token is_country(const Call& call) {
    return matches_key(call, Keys::KEY_LOCATION_COUNTRY_HASH);
}

Token is_region(const Call& call) {
    return matches_key(call, Keys::KEY_LOCATION_REGION_HASH);
}

Token is_organic(const Call& call) {
    return condition(call.registry.get_bool(Keys::KEY_ATTRIB_IS_ORGANIC_HASH));
}

Token min_of(const Call& call) {
    return pick_number(call, std::ranges::min);
}

Token max_of(const Call& call) {
    return pick_number(call, std::ranges::max);
}

Token lerp_of(const Call& call) {
    return Token::of(Engine::lerp(call.real(0), call.real(1), call.real(2)));
}

class FnCheckABTestEnabled final : public CountedFn<0, 0, check_ab_test_enabled> {
public:
    std::string_view Name() const override { return "check_ab_test_enabled"; }
};

class FnMatchesABSegName final : public CountedFn<0, 0, matches_ab_seg_name> {
public:
    std::string_view Name() const override { return "matches_ab_seg_name"; }
};

class FnIsIos final : public CountedFn<0, 0, is_ios> {
public:
    std::string_view Name() const override { return "is_ios"; }
};

class FnIsAndroid final : public CountedFn<0, 0, is_android> {
public:
    std::string_view Name() const override { return "is_android"; }
};

class FnIsCountry final : public CountedFn<1, 1, is_country> {
public:
    std::string_view Name() const override { return "is_country"; }
};

class FnIsRegion final : public CountedFn<1, 1, is_region> {
public:
    std::string_view Name() const override { return "is_region"; }
};

class FnIsOrganic final : public CountedFn<0, 0, is_organic> {
public:
    std::string_view Name() const override { return "is_organic"; }
};

class FnLocalBeforeDate final : public CountedFn<1, 2, compare_date_to_now<std::less<>>> {
public:
    std::string_view Name() const override { return "local_before_date"; }
};

class FnLocalAfterDate final : public CountedFn<1, 2, compare_date_to_now<std::greater<>>> {
public:
    std::string_view Name() const override { return "local_after_date"; }
};

class FnLocalBetweenDates final : public CountedFn<2, 3, local_between_dates> {
public:
    std::string_view Name() const override { return "local_between_dates"; }
};

class FnAddToDate final : public CountedFn<2, 2, add_to_date> {
public:
    std::string_view Name() const override { return "add_to_date"; }
};

class FnMin final : public CountedFn<2, 2, min_of> {
public:
    std::string_view Name() const override { return "min"; }
};

class FnMax final : public CountedFn<2, 2, max_of> {
public:
    std::string_view Name() const override { return "max"; }
};

class FnLerp final : public CountedFn<3, 3, lerp_of> {
public:
    std::string_view Name() const override { return "lerp"; }
};

/// One object of each, in the order given.
template <class... Fns>
void add() {
    (Expression::register_function(std::make_shared<Fns>()), ...);
}

}  // namespace

void RemoteConfigFn::register_functions() {
    if (std::exchange(s_is_initialized, true)) return;
    add<FnCheckABTestEnabled, FnMatchesABSegName, FnIsIos, FnIsAndroid, FnIsCountry, FnIsRegion, FnIsOrganic>();
}

void DateTimeFn::register_functions() {
    if (std::exchange(s_is_initialized, true)) return;
    add<FnLocalBeforeDate, FnLocalAfterDate, FnLocalBetweenDates, FnAddToDate>();
}

void ExpressionDefaultFn::register_functions() {
    if (std::exchange(s_is_initialized, true)) return;
    add<FnMin, FnMax, FnLerp>();
}

}  // namespace Ostrik
