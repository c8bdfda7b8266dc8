/*
 * Declares the currency products over one base, which holds the offer that a purchase grants, next
 * to the price that ProductBase holds. A kind's setup fills both as needed, and CanPurchase,
 * build_receipt and finalize_purchase then work from them. The kinds differ in how they are
 * priced, named and reported, not in how they are granted.
 */
#pragma once

#include "game/shop/products/product_base.h"

namespace Trel {

// A declaration is enough, since this header uses the type only by reference and pointer.
class ProductFestivalPassDefinition;

/// A product that grants an amount of one currency.
class ProductCurrencyBase : public ProductBase {
public:
    // What the buyer receives; what the buyer pays is Price().
    const CurrencyDelta& OfferCurrencyDelta() const { return m_offer_currency_delta; }

    /// "CurrencyPremium000500".
    std::string MetricsID() const override;
    // Looks at the offer alone, so a missing or zero price does not stop a purchase here.
    bool CanPurchase() const override { return m_offer_currency_delta.IsValid(); }

    std::optional<ProductReceipt> build_receipt(Text ui_location, Text ui_source) const override;
    // Calls build_receipt virtually, so a kind can change its receipt without overriding the
    // grant.
    std::shared_ptr<RewardBase> finalize_purchase(Text ui_location, Text ui_source, const Engine::Args& args) override;

protected:
    // Replaces the whole offer and names the product's category as its source.
    void set_offer(CurrencyType currency_type, double amount);

private:
    CurrencyDelta m_offer_currency_delta;
};

/// A bundle of premium currency, without an in-game price.
class ProductCurrencyPremium : public ProductCurrencyBase {
public:
    static constexpr Text CATEGORY = "ProductCurrencyPremium";

    using ProductBase::setup;
    // The using-declaration above keeps the inherited two-argument setup visible; this overload
    // would otherwise hide it, and its own call to it would not compile.
    void setup(Trel::WorldType world_type, Text instance_id, Text offer_group_key, double amount);

    std::string DisplayNameLocalizationKey() const;
    std::string SpriteName() const;

    Text ProductCategory() const override { return CATEGORY; }
    Trel::WorldType WorldType() const override;
    std::string MetricsName() const override { return "CurrencyPremiumPurchase"; }
    std::optional<ProductReceipt> build_receipt(Text ui_location, Text ui_source) const override;

private:
    // The suffix of both the localization key and the sprite name, so the text and the image
    // change together.
    std::string m_offer_group_key;
};

/// A bundle of a world's advisor currency, paid in premium currency.
class ProductCurrencyAdvisor : public ProductCurrencyBase {
public:
    static constexpr Text CATEGORY = "ProductCurrencyAdvisor";

    using ProductBase::setup;

    /// One of the shop's bundles, at the price of its row.
    void setup(Trel::WorldType world_type, Text instance_id, double amount);
    /// Just the amount that the player lacks, priced by the unit.
    void setup(Trel::WorldType world_type, Text instance_id, double amount, Text display_name_localization_key,
               Text sprite_name);
    // The two overloads above end here, one with the price of a row and the other with a price by
    // the unit. The argument count picks the overload (three, five or six), so take care with
    // default arguments.
    void setup(Trel::WorldType world_type, Text instance_id, double amount, double cost,
               Text display_name_localization_key, Text sprite_name);

    const std::string& DisplayNameLocalizationKey() const { return m_display_name_localization_key; }
    const std::string& SpriteName() const { return m_sprite_name; }

    Text ProductCategory() const override { return CATEGORY; }
    std::string DescriptionConfirm() const override;
    bool NeedsConfirmation() const override { return true; }
    std::string MetricsName() const override { return "CurrencyAdvisorPurchase"; }

private:
    // An owned copy, as setup receives views that may point to temporaries.
    std::string m_display_name_localization_key;
    std::string m_sprite_name;
};

/// One time-warp item, which the player spends later.
class ProductTimeWarp : public ProductCurrencyBase {
public:
    static constexpr Text CATEGORY = "ProductTimeWarp";
    static constexpr Text SOURCE = CATEGORY;

    using ProductBase::setup;
    void setup(Trel::WorldType world_type, Text instance_id, double hours);

    double Hours() const { return m_hours; }
    std::string DescriptionLocalizationKey() const;
    // Four hours give "DESCRIPTION_PRODUCT_TIME_WARP_0004_PLURAL".
    std::string DescriptionPluralLocalizationKey() const { return DescriptionLocalizationKey() + "_PLURAL"; }
    std::string DisplayNameLocalizationKey() const;
    // Chosen by the instance id, whereas the localization keys are chosen by the hours.
    std::string SpriteName() const { return "SpriteTimeWarp" + InstanceID(); }

    Text ProductCategory() const override { return CATEGORY; }
    Trel::WorldType WorldType() const override;
    std::string DescriptionConfirm() const override;
    bool NeedsConfirmation() const override { return true; }
    std::string MetricsName() const override { return "TimeWarp"; }
    std::string MetricsID() const override;

private:
    // Used for the texts and Hours(); the price and the offer are fixed in setup and do not follow
    // a later change.
    double m_hours = 0;
};

/// The item that switches on the pass of a festival of one size.
class ProductFestivalPass : public ProductCurrencyBase {
public:
    static constexpr Text CATEGORY = "ProductFestivalPass";

    using ProductBase::setup;
    void setup(const ProductFestivalPassDefinition& definition);

    Trel::FestivalSize FestivalSize() const;

    Text ProductCategory() const override { return CATEGORY; }
    Trel::WorldType WorldType() const override;
    // This is the definition's OfferName, which setup uses as the instance id.
    std::string MetricsName() const override { return InstanceID(); }
    std::optional<ProductReceipt> build_receipt(Text ui_location, Text ui_source) const override;

private:
    // Not owned, and null before setup. The definition passed to setup must stay at its address
    // for as long as this product uses it.
    const ProductFestivalPassDefinition* m_definition = nullptr;
};

}  // namespace Trel
