#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/trades/trade_speech_type.h"
#include "ui/core/screens/screen_base.h"

namespace Trel {

class WidgetTrade;
class WidgetTradeLayout;
class WidgetTradeProfit;

/// One trade for each lineage of the current world, the world's income from them, and investors who take turns to
/// speak.
class ScreenTrade : public ScreenBase {
public:
    static void describe(Engine::TypeInfo<ScreenTrade>& type);

    Node TransformCurrencySoftRate() const { return m_transform_currency_soft_rate; }
    const Engine::Ref<WidgetTradeLayout>& WidgetLayout() const { return m_widget_layout; }
    const Engine::Ref<WidgetTrade>& WidgetSpeaking() const { return m_widget_speaking; }

    /// The layout for the current world's number of lineages.
    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    Engine::Ref<WidgetTrade> get_widget_trade(LineageType lineage) const;
    void show_speech_bubble(TradeSpeechType speech_type);
    void on_shop_click() {}

    /// Null, with an error logged, for a count without a layout.
    const Trel::ResourceID* get_layout_resource_id(int num_lineages) const;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    void on_stop_all_coroutines() override;

private:
    void on_speech_bubble_dismiss_listener(const Engine::Ref<WidgetTrade>& widget);
    void wait_to_show_speech_bubble();

    Node m_attach_layout;
    Trel::ResourceID m_resource_id_layout_2, m_resource_id_layout_3, m_resource_id_layout_4, m_resource_id_layout_5;
    float m_bubble_dismiss_delay = 5;
    float m_bubble_show_delay = 5;
    Node m_transform_currency_soft_rate;
    Engine::Ref<WidgetTradeProfit> m_widget_trade_profit;

    Engine::Ref<WidgetTradeLayout> m_widget_layout;
    Engine::LoadHandle<WidgetTradeLayout> m_layout_handle;
    Engine::Ref<WidgetTrade> m_widget_speaking;
    Slot m_wait_to_show_speech_bubble;
};

}  // namespace Trel
