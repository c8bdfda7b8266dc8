#pragma once

#include <map>
#include <memory>

#include "engine/async/task.h"
#include "game/content/colors/apply_trel_colors.h"
#include "game/content/resources/sprite_info.h"
#include "game/economy/currencies/currency_delta.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class ProductCurrencyAdvisor;
class ProductTimeWarp;
class WidgetIcon;

/// An amount of advisor currency: its picture, how much, and its name.
class WidgetOfferCurrencyAdvisor : public WidgetBase, public IApplyTrelColor {
public:
    using Sprites = std::map<std::string, std::string, std::less<>>;

    static void describe(Engine::TypeInfo<WidgetOfferCurrencyAdvisor>& type);

    /// Festival pictures under the two regional brands.
    static const Sprites& SpritesFerrowen();
    static const Sprites& SpritesMarishold();
    /// The product's sprite, in a festival under a regional brand replaced by that brand's.
    static std::string get_sprite_name(const ProductCurrencyAdvisor& product);

    /// A named offer of the product's own amount.
    Engine::Task<> populate_async(std::shared_ptr<ProductCurrencyAdvisor> product);
    Engine::Task<> populate_async(std::shared_ptr<ProductCurrencyAdvisor> product, CurrencyDelta delta,
                                  bool is_named_offer);
    void populate(Trel::CurrencyType currency_type, const std::string& amount_text, const std::string& name_text,
                  const SpriteInfo& sprite);

    Trel::CurrencyType CurrencyType() const override { return m_currency_type; }
    void apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) override;

private:
    Engine::Ref<WidgetIcon> m_icon_currency_advisor;
    Label m_label_description_00, m_label_description_01;
    Trel::CurrencyType m_currency_type;
};

/// An amount of premium currency.
class WidgetOfferCurrencyPremium : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetOfferCurrencyPremium>& type);

    void populate(const std::string& amount_text, const std::string& name_text, const std::string& sprite_name);

private:
    Engine::Ref<WidgetIcon> m_icon_currency_premium;
    Label m_label_description_00, m_label_description_01;
};

/// A time warp, and how many of its kind the player holds.
class WidgetOfferTimeWarp : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetOfferTimeWarp>& type);

    /// A named offer, with what the player holds.
    void populate(const std::shared_ptr<ProductTimeWarp>& product);
    void populate(const std::shared_ptr<ProductTimeWarp>& product, double inventory, bool is_named_offer);

private:
    Engine::Ref<WidgetIcon> m_icon_time_warp;
    Label m_label_description_00, m_label_description_01, m_label_inventory;
    Node m_display_inventory;
};

}  // namespace Trel
