#pragma once

#include "game/guidance/tutorials/tutorial_interaction.h"

namespace Trel {

class ScreenBase;
class Trade;
class WidgetTrade;

/// Points at the trades' button once the first lineage's trade is affordable and no trade was ever upgraded.
class TutorialTrade_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialTrade_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_trades_unlocked_listener() { unsubscribe_and_show(); }
    static void on_tutorial_heartbeat_listener() { unsubscribe_and_show(); }
    static void unsubscribe();
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
};

/// The investor of the first lineage asks for the trade's upgrade, until a trade's level changes.
class TutorialTrade_01 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialTrade_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    bool PullWidgetTransform() const override { return true; }

protected:
    Node get_widget_transform() override;
    void position_interaction() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_trade_level_changed_listener(Trade&, int, int) { dismiss(Source::Invalid); }

    Engine::Ref<WidgetTrade> m_widget_trade;
};

/// The investor's bubble and the soft currency's rate, together.
class TutorialTrade_02 : public TutorialInteractionMulti {
public:
    static void describe(Engine::TypeInfo<TutorialTrade_02>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    std::optional<std::vector<Node>> get_widget_transforms() override;
    void on_dismiss_start() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);

    Engine::Ref<WidgetTrade> m_widget_trade;
};

/// The investor's bubble once more, with the cost of the next upgrade.
class TutorialTrade_03 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialTrade_03>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    bool PullWidgetTransform() const override { return true; }

protected:
    Node get_widget_transform() override;
    void position_interaction() override;
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);

    Engine::Ref<WidgetTrade> m_widget_trade;
};

}  // namespace Trel
