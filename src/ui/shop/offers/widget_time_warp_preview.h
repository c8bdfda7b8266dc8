#pragma once

#include <memory>

#include "engine/async/task.h"
#include "game/economy/currencies/currency_delta.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitGrid;
}

namespace Trel {

class ProductTimeWarp;
class WidgetCurrencyDelta;
class WidgetOfferTimeWarp;

/// What a time warp would earn: the warp, its hours, and the first amounts that it would pay.
class WidgetTimeWarpPreview : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetTimeWarpPreview>& type);

    /// The deltas are the economy's preview for the product's world and hours.
    Engine::Task<> populate_async(std::shared_ptr<ProductTimeWarp> product, std::vector<CurrencyDelta> deltas);

protected:
    void on_create() override;

private:
    Engine::Ref<WidgetOfferTimeWarp> m_offer_time_warp;
    Label m_label_hours;
    Engine::Ref<Engine::KitGrid> m_grid_rewards;
    std::vector<Engine::Ref<WidgetCurrencyDelta>> m_widgets_currency_delta;
};

}  // namespace Trel
