#pragma once

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "game/economy/currencies/currency_type.h"

namespace Trel {

/// A quantity of one currency and the reason why it moves. Whoever takes it decides the direction.
class CurrencyDelta {
public:
    using Combine = Engine::Delegate<CurrencyDelta(const CurrencyDelta&, const CurrencyDelta&)>;

    static constexpr double AMOUNT_MAX = 1e308;
    static const CurrencyDelta INVALID;

    /// A delta of nothing for each currency that is set up, for views that show a currency without an amount.
    static Engine::OrderedMap<Trel::CurrencyType, CurrencyDelta>& ZERO();

    static void describe(Engine::TypeInfo<CurrencyDelta>& type);

    CurrencyDelta() = default;
    CurrencyDelta(Trel::CurrencyType type, double amount, std::string_view source);

    Trel::CurrencyType CurrencyType() const { return m_currency_type; }
    void set_currency_type(Trel::CurrencyType type) { m_currency_type = type; }

    const std::string& CurrencySource() const { return m_currency_source.text(); }
    void set_currency_source(std::string_view source) { m_currency_source = source; }

    double Amount() const { return m_amount; }
    void set_amount(double amount) { m_amount = std::min(amount, AMOUNT_MAX); }

    bool IsValid() const { return m_amount > 0 && !m_currency_source.IsEmpty() && m_currency_type.IsValid(); }

    /// Does not test this delta's own validity, as the static form does.
    bool is_compatible(const CurrencyDelta& other, bool ignore_source, bool is_logged) const;
    static bool is_compatible(const CurrencyDelta& left_side, const CurrencyDelta& right_side, bool ignore_source,
                              bool is_logged);

    CurrencyDelta operator+(double number) const { return with_amount(m_amount + number); }
    CurrencyDelta operator-(double number) const { return with_amount(m_amount - number); }
    CurrencyDelta operator*(double number) const { return with_amount(m_amount * number); }
    CurrencyDelta operator/(double number) const { return with_amount(m_amount / number); }

    /// These give `INVALID`, and log why, unless both are valid and of one currency and source.
    CurrencyDelta operator+(const CurrencyDelta& other) const { return if_fits(other, *this + other.m_amount); }
    CurrencyDelta operator-(const CurrencyDelta& other) const { return if_fits(other, *this - other.m_amount); }
    CurrencyDelta operator*(const CurrencyDelta& other) const { return if_fits(other, *this * other.m_amount); }
    CurrencyDelta operator/(const CurrencyDelta& other) const { return if_fits(other, *this / other.m_amount); }
    static CurrencyDelta min(const CurrencyDelta& left, const CurrencyDelta& right);
    static CurrencyDelta max(const CurrencyDelta& left, const CurrencyDelta& right);

    /// Leaves one entry for each currency, in the place of its first, and no invalid one. By default they are summed.
    static void consolidate(std::vector<CurrencyDelta>& deltas, const Combine& combine = nullptr);

    /// Gives the new amount.
    double round_to_multiple(int multiple);

    bool operator==(const CurrencyDelta&) const = default;

private:
    CurrencyDelta with_amount(double amount) const;
    CurrencyDelta if_fits(const CurrencyDelta& other, const CurrencyDelta& result) const;

    Trel::CurrencyType m_currency_type;
    Engine::Symbol m_currency_source;
    double m_amount = 0;
};

inline constexpr CurrencyDelta CurrencyDelta::INVALID{};

}  // namespace Trel
