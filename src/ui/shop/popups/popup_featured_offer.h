#pragma once

#include <map>
#include <memory>

#include "engine/assets/catalogue/async_handle.h"
#include "game/content/resources/resource_id.h"
#include "game/shop/products/product_enums.h"
#include "ui/core/popups/popup_base.h"

namespace Trel {

class ProductPack;
class WidgetProductPack;

/// A pack on offer, shown when it starts, when its last chance begins and at launch.
class PopupFeaturedOffer : public PopupBase {
public:
    using Pack = std::shared_ptr<Trel::ProductPack>;

    static void describe(Engine::TypeInfo<PopupFeaturedOffer>& type);

    static const std::map<ProductPackType, int>& SORT_ORDER_PACKS();

    /// Duplicates are kept.
    static void enqueue_pack(Pack pack) { s_product_packs.push_back(std::move(pack)); }
    static void enqueue_packs(const std::vector<Pack>& packs);
    static const std::vector<Pack>& ProductPacks() { return s_product_packs; }
    /// Negative when `a` is featured first.
    static int compare_packs(const Pack& a, const Pack& b);

    /// Where the last queueing came from: "gameLaunch", "packChange" or a screen's name.
    static const std::string& PendingShowSource() { return s_pending_show_source; }
    static void set_pending_show_source(std::string source) { s_pending_show_source = std::move(source); }

    Source UISource() const override { return Source::WidgetProductPack; }
    const Pack& ProductPack() const { return m_product_pack; }

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    void pool_widget();

    static inline std::vector<Pack> s_product_packs;
    static inline std::string s_pending_show_source;

    Trel::ResourceID m_resource_id_widget_product_pack;
    Node m_anchor_widget_product;
    std::vector<Node> m_display_default, m_display_last_chance;

    Pack m_product_pack;
    Engine::Ref<WidgetProductPack> m_widget_shop_featured_offer;
    Engine::LoadHandle<WidgetProductPack> m_widget_handle;
};

}  // namespace Trel
