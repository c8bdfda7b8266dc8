/*
 * Implements the checks and arithmetic on currency deltas. Plain number operators go through
 * with_amount(), which keeps the currency and source and caps the amount. Operators between two
 * deltas compute their result first and then pass it to if_fits(), which swaps it for INVALID when
 * the operands do not match. consolidate() builds on these to merge a list by currency.
 */
#include "game/economy/currencies/currency_delta.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/helpers/math_helper_trel.h"

namespace Trel {
namespace {

// Gives false in every case, so a check can log its reason and fail in one return statement.
bool refuse(bool is_logged, std::string_view why) {
    if (is_logged) Ostrik::DebugManager::log_error(why);
    return false;
}

}  // namespace

// Created on first use, so it is ready whatever order other statics are initialized in. The
// reference is mutable because CurrencyManager fills and clears the map.
Engine::OrderedMap<CurrencyType, CurrencyDelta>& CurrencyDelta::ZERO() {
    static Engine::OrderedMap<Trel::CurrencyType, CurrencyDelta> s_zero;
    return s_zero;
}

void CurrencyDelta::describe(Engine::TypeInfo<CurrencyDelta>& type) {
    // The amount is a property, not a field, so values set through reflection pass the cap in
    // set_amount() too.
    type.field("m_currency_type", &CurrencyDelta::m_currency_type)
        .field("m_currency_source", &CurrencyDelta::m_currency_source)
        .property("m_amount", &CurrencyDelta::Amount, &CurrencyDelta::set_amount);
}

CurrencyDelta::CurrencyDelta(Trel::CurrencyType type, double amount, std::string_view source)
    : m_currency_type(type), m_currency_source(source) {
    set_amount(amount);
}

// The checks stop at the first that fails, so at most one reason is logged.
bool CurrencyDelta::is_compatible(const CurrencyDelta& other, bool ignore_source, bool is_logged) const {
    if (!other.IsValid()) return refuse(is_logged, "CurrencyDelta: other is invalid");
    if (!ignore_source && m_currency_source != other.m_currency_source) {
        return refuse(is_logged, fmt::format("CurrencyDelta: CurrencySource mismatch: [{}] != [{}]", CurrencySource(),
                                             other.CurrencySource()));
    }
    if (m_currency_type != other.m_currency_type) {
        return refuse(is_logged, fmt::format("CurrencyDelta: CurrencyType mismatch: [{}] != [{}]", m_currency_type,
                                             other.m_currency_type));
    }
    return true;
}

bool CurrencyDelta::is_compatible(const CurrencyDelta& left_side, const CurrencyDelta& right_side, bool ignore_source,
                                  bool is_logged) {
    if (!left_side.IsValid()) return refuse(is_logged, "CurrencyDelta: left_side is invalid");
    return left_side.is_compatible(right_side, ignore_source, is_logged);
}

CurrencyDelta CurrencyDelta::min(const CurrencyDelta& left, const CurrencyDelta& right) {
    // With equal amounts the right one is returned.
    return left.if_fits(right, left.m_amount < right.m_amount ? left : right);
}

CurrencyDelta CurrencyDelta::max(const CurrencyDelta& left, const CurrencyDelta& right) {
    return left.if_fits(right, left.m_amount > right.m_amount ? left : right);
}

// Gold 5, gems 2, gold 3 becomes gold 8, gems 2. The default sum follows operator+, so entries of
// one currency must share a source; a combine function can set its own rule.
void CurrencyDelta::consolidate(std::vector<CurrencyDelta>& deltas, const Combine& combine) {
    for (auto running = deltas.begin(); running != deltas.end(); ++running) {
        if (!running->IsValid()) continue;
        for (auto later = std::next(running); later != deltas.end(); ++later) {
            // Merged entries are only marked INVALID during the loops, as erasing them here would
            // upset the iterators.
            if (!later->IsValid() || later->m_currency_type != running->m_currency_type) continue;
            *running = combine ? combine(*running, *later) : *running + *later;
            *later = INVALID;
        }
    }
    std::erase_if(deltas, [](const CurrencyDelta& delta) { return !delta.IsValid(); });
}

double CurrencyDelta::round_to_multiple(int multiple) {
    set_amount(MathHelperTrel::round_to_multiple(m_amount, multiple));
    // Returns the stored amount, which may have been capped, and not the raw rounded one.
    return m_amount;
}

// The result may be invalid: 5 minus 8 gives an amount of -3, for which IsValid() is false.
CurrencyDelta CurrencyDelta::with_amount(double amount) const {
    CurrencyDelta changed = *this;
    changed.set_amount(amount);
    return changed;
}

CurrencyDelta CurrencyDelta::if_fits(const CurrencyDelta& other, const CurrencyDelta& result) const {
    // Only the operands are tested. Two matching deltas of 5 subtract to an amount of 0, which is
    // returned as it is and not as INVALID.
    return is_compatible(*this, other, false, true) ? result : INVALID;
}

}  // namespace Trel
