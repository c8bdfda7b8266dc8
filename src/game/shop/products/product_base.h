#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/args.h"
#include "engine/core/event.h"
#include "game/shop/prices/product_price.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

class RewardBase;

/// The record of one purchase.
struct ProductReceipt {
    ProductReceipt(const ProductPrice& price, std::string description, std::string_view ui_location,
                   std::string_view ui_source);

    /// As it was paid, but never free with VIP.
    ProductPrice Price;
    std::string Description;
    /// Both are empty where no view made the purchase.
    std::string UILocation;
    std::string UISource;
};

/// Something that the shop sells. Make one with `make_shared`, then set it up; buy it with `ProductManager::purchase`.
class ProductBase : public std::enable_shared_from_this<ProductBase> {
public:
    using Text = std::string_view;

    static constexpr Text UNIQUE_ID_FORMAT = "{0}{1}[{2}]";
    static constexpr Text SHARED_ID_PREFIX_FESTIVAL = "Festival::";

    static inline Engine::Event<std::shared_ptr<ProductBase>, std::shared_ptr<RewardBase>, ProductReceipt>
        on_product_purchased_event;

    virtual ~ProductBase() = default;

    /// Every kind's own set-up calls this.
    virtual void setup(Trel::WorldType world_type, Text instance_id);

    /// "02", "Festival::ProductCrate[02]" and "F03ProductCrate[02]".
    const std::string& InstanceID() const { return m_instance_id; }
    const std::string& SharedID() const { return m_shared_id; }
    virtual const std::string& UniqueID() const { return m_unique_id; }
    virtual const std::string& EditorDisplayName() const { return m_unique_id; }

    virtual Text ProductCategory() const = 0;

    /// The kinds that serve every world answer with the current one.
    virtual Trel::WorldType WorldType() const { return m_world_type; }
    virtual void set_world_type(Trel::WorldType world_type) { m_world_type = world_type; }

    const ProductPrice& Price() const { return m_price; }

    /// These two are empty for a kind that has none.
    virtual std::string DisplayName() const { return {}; }
    virtual std::string DescriptionConfirm() const { return {}; }
    virtual bool NeedsConfirmation() const { return false; }

    virtual std::string MetricsName() const = 0;
    virtual std::string MetricsID() const { return m_unique_id; }

    int NumPurchases() const;
    void set_num_purchases(int count);
    double TimePurchased() const;
    void set_time_purchased(double time);

    /// It is on offer and has something to grant. Says nothing about the player's balance.
    virtual bool CanPurchase() const { return true; }

    /// Nothing for a kind that is never bought.
    virtual std::optional<ProductReceipt> build_receipt(Text ui_location, Text ui_source) const = 0;

    /// Grants the product, which is already paid. The base only counts the purchase, and gives null.
    virtual std::shared_ptr<RewardBase> finalize_purchase(Text ui_location, Text ui_source, const Engine::Args& args);

    virtual void cache_weight(Text /*source*/) {}

    /// Never forgets the purchase count.
    virtual void reset_world() {}

protected:
    virtual void add_listeners() { remove_listeners(); }
    virtual void remove_listeners() {}

    /// Overrides of these two call them first.
    virtual void cache_save_keys();
    /// Only in festivals: takes over what was saved while all festivals shared their keys.
    virtual void patch();

    virtual void send_purchase_event(const std::shared_ptr<RewardBase>& reward, const ProductReceipt& receipt);

    /// The last steps of every grant: counts the purchase, announces it and gives the reward back.
    std::shared_ptr<RewardBase> complete_purchase(std::shared_ptr<RewardBase> reward, const ProductReceipt& receipt);

    /// "ProductCrate: `subject` (Main), Price: Free".
    ProductReceipt create_receipt(Text subject, Text ui_location, Text ui_source) const;

    std::string get_save_key(Text suffix) const { return m_unique_id + std::string(suffix); }
    std::string get_shared_save_key(Text suffix) const { return m_shared_id + std::string(suffix); }

    /// `shared_from_this` as the product's own class.
    template <class Kind>
    static std::shared_ptr<Kind> share(Kind* product) {
        return std::static_pointer_cast<Kind>(product->shared_from_this());
    }

    ProductPrice m_price;

private:
    std::string m_instance_id;
    std::string m_shared_id;
    std::string m_unique_id;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    std::string m_save_key_num_purchases;
    std::string m_save_key_time_purchased;
};

}  // namespace Trel
