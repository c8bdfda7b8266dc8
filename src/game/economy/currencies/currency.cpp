/*
 * Keeps one currency's balance in the save system and tells listeners when it changes. The amount
 * is not held in a member: Amount() reads it from the save and set_amount() writes it there. The
 * definition supplies the start amount, the maximum and the texts, with 0 or empty values when
 * there is none. change_amount() caps and saves the balance before it raises events, while
 * patch_amount() saves without them. The listener tables are static, so they belong to the class
 * and not to one balance.
 */
#include "game/economy/currencies/currency.h"

#include <cmath>

#include "game/economy/currencies/currency_manager.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

void Currency::add_currency_change_listener(Trel::CurrencyType id, CurrencyChange listener) {
    // A listener for an invalid currency is dropped without notice.
    if (id.IsValid()) s_currency_events.add(id, std::move(listener));
}

void Currency::remove_currency_change_listener(Trel::CurrencyType id, const CurrencyChange& listener) {
    s_currency_events.remove(id, listener);
}

void Currency::add_category_change_listener(std::string_view category, CurrencyChange listener) {
    if (!category.empty()) s_category_events.add(std::string(category), std::move(listener));
}

void Currency::remove_category_change_listener(std::string_view category, const CurrencyChange& listener) {
    s_category_events.remove(std::string(category), listener);
}

Currency::Currency(const DefinitionBase* definition) {
    Currency::assign_definition(definition);
    // Has to follow the assignment, because it does nothing while m_definition is null.
    first_time_setup();
}

void Currency::assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override) {
    // A definition of another type gives null here, and the currency then has a maximum of 0.
    m_definition = dynamic_cast<const CurrencyDefinition*>(definition);
    SaveObjectBase::assign_definition(definition, save_crumb_override);
}

void Currency::cache_save_keys(std::string_view unique_id) {
    SaveObjectBase::cache_save_keys(unique_id);
    m_save_key = unique_id;
    // For the unique id "gold" the balance is saved under "goldAmount".
    m_save_key_amount = m_save_key + "Amount";
}

void Currency::first_time_setup() {
    // The test is for the key, not the amount, so a player who has spent down to 0 is not given
    // the start amount again.
    if (m_definition && !SaveSystem::has_key(m_save_key_amount, SaveKeyType::Double)) set_amount(AmountStart());
}

double Currency::Amount() const {
    const double amount = SaveSystem::get_double(m_save_key_amount, AmountStart());
    // A saved 12.7 reads as 12; 0.4, a negative number and NaN all read as 0.
    return amount >= 1 ? std::floor(amount) : 0;
}

void Currency::set_amount(double amount) {
    SaveSystem::set_double(m_save_key_amount, amount);
}

double Currency::AmountStart() const {
    if (!m_definition || m_definition->AmountStart().empty()) return 0;
    const auto& amounts = m_definition->AmountStart();
    const int index = CurrencyManager::AmountStartIndex();
    // With start amounts 100, 200 and 300, index 1 gives 200, while index 5 and index -1 both give
    // 300.
    return index >= 0 && index < std::ssize(amounts) ? amounts[index] : amounts.back();
}

double Currency::AmountMax() const {
    return m_definition ? m_definition->AmountMax() : 0;
}

Trel::CurrencyType Currency::CurrencyType() const {
    return m_definition ? m_definition->CurrencyType() : CurrencyType::INVALID;
}

std::string Currency::SpriteName() const {
    return m_definition ? m_definition->SpriteName() : "";
}

std::span<const std::string> Currency::Categories() const {
    if (!m_definition) return {};
    return m_definition->CategoryList();
}

std::string Currency::Description() const {
    return m_definition ? m_definition->Description() : "";
}

std::string Currency::DisplayName() const {
    return m_definition ? m_definition->DisplayName() : "";
}

std::string Currency::DisplayNamePlural() const {
    return m_definition ? m_definition->DisplayNamePlural() : "";
}

// With a maximum of 100 and 95 held, a delta of 10 saves 100, yet listeners are told 10. There is
// no lower bound here, so code that spends has to test the balance first, as
// CurrencyManager::remove_amount does.
void Currency::change_amount(double delta, std::string_view source) {
    if (delta == 0) return;
    const double amount = Amount();
    // Compared this way round, the sum cannot overflow.
    set_amount(amount > AmountMax() - delta ? AmountMax() : amount + delta);
    // Raised after saving, so a listener that calls Amount() sees the new balance.
    send_events(delta, source);
}

void Currency::send_events(double delta, std::string_view source) {
    s_currency_events.raise(CurrencyType(), *this, delta, source);
    for (const auto& category : Categories()) s_category_events.raise(category, *this, delta, source);
    on_currency_change_event.raise(*this, delta, source);
}

void Currency::patch_amount(double amount) {
    set_amount(std::min(amount, AmountMax()));
}

void Currency::reset(std::string_view source) {
    // The change listeners are told: from 250 back to a start of 100 it is -150. At the start
    // amount already, nothing is written or raised.
    const double delta = AmountStart() - Amount();
    if (delta == 0) return;
    // Written outright: added to a huge balance, the difference would lose the start amount to rounding.
    patch_amount(AmountStart());
    send_events(delta, source);
}

double Currency::count_multiples(double amount, double quantity) {
    // Written as a negation so that a NaN quantity is refused along with 0 and negative ones.
    if (!(quantity > 0)) return 0;
    double count = std::floor(amount / quantity);
    // A quotient that was rounded up would cost a hair more than is held, and the purchase would fail.
    while (count > 0 && count * quantity > amount) count = std::floor(std::nextafter(count, 0.0));
    return count;
}

bool Currency::has_category(std::string_view category) const {
    return m_definition && m_definition->has_category(category);
}

}  // namespace Trel
