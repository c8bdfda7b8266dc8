#pragma once

#include <memory>

#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

class Quest;
class WidgetQuest;

/// What quests are: a text about the first business.
class TutorialQuest_00 : public TutorialBase {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    void on_show_start() override;

private:
    static void subscribe(bool is_subscribed);
    static void on_quests_unlocked_listener(WorldType world);
};

/// Where the quest panel is: its first entry.
class TutorialQuest_01 : public TutorialInteraction {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_show_start() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
};

/// A finished quest is claimed from its entry.
class TutorialQuest_02 : public TutorialInteraction {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void subscribe(bool is_subscribed);
    static void on_quest_progress_listener(std::shared_ptr<Quest> quest, double previous);
    void on_widget_quest_claim_click_listener(Engine::Ref<WidgetQuest> widget);
};

/// The claim button of the crate that the quest pays.
class TutorialQuest_03 : public TutorialInteraction {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_quest_claimed_listener(std::shared_ptr<Quest> quest);
};

}  // namespace Trel
