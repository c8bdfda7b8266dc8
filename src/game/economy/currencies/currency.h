#pragma once

#include <span>
#include <string>

#include "game/economy/currencies/currency_type.h"
#include "game/economy/listener_table.h"
#include "game/spine/saving/save_object_base.h"

namespace Trel {

class CurrencyDefinition;

/// The saved balance of one currency. The game changes it through `CurrencyManager`.
class Currency : public SaveObjectBase {
public:
    /// The currency, the signed change that was asked for (not what the maximum left of it), and the source.
    using CurrencyChange = Engine::Action<Currency&, double, std::string_view>;

    /// Raised after the listeners of the currency and those of its categories.
    static inline Engine::Event<Currency&, double, std::string_view> on_currency_change_event;

    static void add_currency_change_listener(Trel::CurrencyType id, CurrencyChange listener);
    static void remove_currency_change_listener(Trel::CurrencyType id, const CurrencyChange& listener);
    static void add_category_change_listener(std::string_view category, CurrencyChange listener);
    static void remove_category_change_listener(std::string_view category, const CurrencyChange& listener);

    explicit Currency(const DefinitionBase* definition);

    std::string_view SaveKeyBase() const override { return {}; }
    void assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override = {}) override;

    /// Whole, and never negative.
    double Amount() const;
    void set_amount(double amount);
    double AmountStart() const;
    double AmountMax() const;
    bool IsMaxed() const { return Amount() >= AmountMax(); }

    Trel::CurrencyType CurrencyType() const;
    std::string SpriteName() const;
    std::span<const std::string> Categories() const;
    std::string Description() const;
    std::string DisplayName() const;
    std::string DisplayNamePlural() const;

    void first_time_setup();

    /// Starts from the whole balance, so changes below 1 never add up.
    virtual void change_amount(double delta, std::string_view source);
    void send_events(double delta, std::string_view source);

    /// Raises no event.
    void patch_amount(double amount);
    void reset(std::string_view source);

    /// How many whole times `amount` covers `quantity`.
    static double count_multiples(double amount, double quantity);
    double get_multiple_of_amount(double quantity) const { return count_multiples(Amount(), quantity); }
    bool has_amount(double quantity) const { return quantity <= Amount(); }
    bool has_category(std::string_view category) const;

protected:
    void cache_save_keys(std::string_view unique_id) override;

private:
    static inline ListenerTable<Trel::CurrencyType, Currency&, double, std::string_view> s_currency_events;
    static inline ListenerTable<std::string, Currency&, double, std::string_view> s_category_events;

    const CurrencyDefinition* m_definition = nullptr;
    std::string m_save_key;
    std::string m_save_key_amount;
};

}  // namespace Trel
