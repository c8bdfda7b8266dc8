/*
 * Fills the three widgets that present a currency offer: advisor currency, premium currency and
 * time warp. The premium and time warp widgets are filled at once, while the advisor one first
 * waits for a sprite that depends on world and theme. The advisor and time warp widgets each have
 * a short form, which takes amount and naming from the product, and a long form, with which a pack
 * supplies its own.
 */
#include "ui/shop/offers/widget_offer_currency.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/shop/products/product_currency.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

namespace {

// Unlike the plain number format, this one also passes the threshold for rewards from
// StringSettings.
std::string amount_text(double amount) {
    return StringHelper::to_string(amount, 2, true, StringSettings::RewardDoubleThreshold());
}

}  // namespace

void WidgetOfferCurrencyAdvisor::describe(Engine::TypeInfo<WidgetOfferCurrencyAdvisor>& type) {
    type.base<WidgetBase>()
        .field("m_icon_currency_advisor", &WidgetOfferCurrencyAdvisor::m_icon_currency_advisor)
        .field("m_label_description_00", &WidgetOfferCurrencyAdvisor::m_label_description_00)
        .field("m_label_description_01", &WidgetOfferCurrencyAdvisor::m_label_description_01);
}

// Maps the common sprite names to those of this theme. The table is built at the first call and
// then shared, so the returned reference stays valid.
const WidgetOfferCurrencyAdvisor::Sprites& WidgetOfferCurrencyAdvisor::SpritesFerrowen() {
    static const Sprites sprites = {{"SpriteCurrencyAdvisor00", "SpriteCurrencyAdvisorFW00"},
                                    {"SpriteCurrencyAdvisor01", "SpriteCurrencyAdvisorFW01"},
                                    {"SpriteCurrencyAdvisor02", "SpriteCurrencyAdvisorFW02"}};
    return sprites;
}

const WidgetOfferCurrencyAdvisor::Sprites& WidgetOfferCurrencyAdvisor::SpritesMarishold() {
    static const Sprites sprites = {{"SpriteCurrencyAdvisor00", "SpriteCurrencyAdvisorMH00"},
                                    {"SpriteCurrencyAdvisor01", "SpriteCurrencyAdvisorMH01"},
                                    {"SpriteCurrencyAdvisor02", "SpriteCurrencyAdvisorMH02"}};
    return sprites;
}

// Picks the sprite name for the product's world. Main world products keep their own name; others
// are looked up in the table of the active theme. Under Ferrowen, SpriteCurrencyAdvisor01 becomes
// SpriteCurrencyAdvisorFW01. Without a matching theme or entry the name passes through unchanged.
std::string WidgetOfferCurrencyAdvisor::get_sprite_name(const ProductCurrencyAdvisor& product) {
    const std::string& name = product.SpriteName();
    if (product.WorldType() == WorldType::Main) return name;
    const Sprites* table = ThemeManagerTrel::IsFerrowen()    ? &SpritesFerrowen()
                           : ThemeManagerTrel::IsMarishold() ? &SpritesMarishold()
                                                             : nullptr;
    if (!table) return name;
    const auto found = table->find(name);
    return found == table->end() ? name : found->second;
}

Engine::Task<> WidgetOfferCurrencyAdvisor::populate_async(std::shared_ptr<ProductCurrencyAdvisor> product) {
    if (!product) co_return;
    // Read in a statement of its own, before the product is moved into the next call.
    const CurrencyDelta delta = product->OfferCurrencyDelta();
    co_await populate_async(std::move(product), delta, true);
}

// Shows the given delta with the product's picture. The product and delta may differ in origin: a
// pack passes its own delta, and is_named_offer then decides whether the product or the currency
// provides the name.
Engine::Task<> WidgetOfferCurrencyAdvisor::populate_async(std::shared_ptr<ProductCurrencyAdvisor> product,
                                                          CurrencyDelta delta, bool is_named_offer) {
    if (!product) co_return;
    const std::string name = is_named_offer ? Engine::Localization::Get(product->DisplayNameLocalizationKey())
                                            : CurrencyManager::get_display_name(delta);
    // Taken before the wait, so it belongs to the state in which the load began.
    const auto token = CancellationSourceDisable().token();
    const SpriteInfo sprite =
        co_await ThemeManager::get_sprite_async(get_sprite_name(*product), ThemeManager::CurrentTheme(), token);
    // A late sprite is dropped: labels, icon and currency type stay as they were and no event is
    // raised.
    if (token.is_cancelled()) co_return;
    populate(delta.CurrencyType(), amount_text(delta.Amount()), name, sprite);
}

void WidgetOfferCurrencyAdvisor::populate(Trel::CurrencyType currency_type, const std::string& amount,
                                          const std::string& name, const SpriteInfo& sprite) {
    m_currency_type = currency_type;
    if (m_icon_currency_advisor) m_icon_currency_advisor->set_sprite(sprite);
    UIHelper::set_value(m_label_description_00, amount);
    UIHelper::set_value(m_label_description_01, name);
    // Raised last, so listeners find the new currency type, icon and labels in place.
    on_currency_type_changed_event.raise(this);
}

// Both labels get the same text colour and the same outline colour.
void WidgetOfferCurrencyAdvisor::apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) {
    const std::vector<Label> labels = {m_label_description_00, m_label_description_01};
    UIHelper::set_color(labels, color_label);
    UIHelper::set_effect_color(labels, color_outline);
}

void WidgetOfferCurrencyPremium::describe(Engine::TypeInfo<WidgetOfferCurrencyPremium>& type) {
    type.base<WidgetBase>()
        .field("m_icon_currency_premium", &WidgetOfferCurrencyPremium::m_icon_currency_premium)
        .field("m_label_description_00", &WidgetOfferCurrencyPremium::m_label_description_00)
        .field("m_label_description_01", &WidgetOfferCurrencyPremium::m_label_description_01);
}

// Takes finished texts, so the caller does the formatting and naming. The icon is optional.
void WidgetOfferCurrencyPremium::populate(const std::string& amount, const std::string& name,
                                          const std::string& sprite_name) {
    UIHelper::set_value(m_label_description_00, amount);
    UIHelper::set_value(m_label_description_01, name);
    if (m_icon_currency_premium) m_icon_currency_premium->set_sprite(sprite_name);
}

void WidgetOfferTimeWarp::describe(Engine::TypeInfo<WidgetOfferTimeWarp>& type) {
    type.base<WidgetBase>()
        .field("m_icon_time_warp", &WidgetOfferTimeWarp::m_icon_time_warp)
        .field("m_label_description_00", &WidgetOfferTimeWarp::m_label_description_00)
        .field("m_label_description_01", &WidgetOfferTimeWarp::m_label_description_01)
        .field("m_display_inventory", &WidgetOfferTimeWarp::m_display_inventory)
        .field("m_label_inventory", &WidgetOfferTimeWarp::m_label_inventory);
}

// Form used by the time warp shop card: the inventory is the amount held now, so each call brings
// the count up to date.
void WidgetOfferTimeWarp::populate(const std::shared_ptr<ProductTimeWarp>& product) {
    if (!product) return;
    populate(product, CurrencyManager::get_amount(product->OfferCurrencyDelta().CurrencyType()), true);
}

// The caller chooses the inventory to show. A pack passes 0 and false, which hides the inventory
// display and uses the general time warp text instead of the product's description.
void WidgetOfferTimeWarp::populate(const std::shared_ptr<ProductTimeWarp>& product, double inventory,
                                   bool is_named_offer) {
    if (!product) return;
    const std::string description_key = is_named_offer ? product->DescriptionLocalizationKey() : "LABEL_TIME_WARP";
    // Visible from the first held warp on, hidden at 0.
    if (m_display_inventory) m_display_inventory->set_active(inventory > 0);
    UIHelper::set_loc(m_label_description_00, product->DisplayNameLocalizationKey());
    UIHelper::set_loc(m_label_description_01, description_key);
    UIHelper::set_value(m_label_inventory, inventory, 2, true);
    if (m_icon_time_warp)
        m_icon_time_warp->set_sprite(
            ThemeManagerTrel::get_sprite_info_common(product->WorldType(), product->SpriteName()));
}

}  // namespace Trel
