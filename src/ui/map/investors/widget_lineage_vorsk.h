#pragma once

#include <map>

#include "engine/core/event.h"
#include "ui/map/investors/widget_vorsk_base.h"

namespace Trel {

/// The investor on a locked lineage whose unlock the player can afford.
class WidgetLineageAvailableVorsk : public WidgetVorskBase {
public:
    static void describe(Engine::TypeInfo<WidgetLineageAvailableVorsk>& type);
    std::string get_speech_bubble_text(LineageType lineage) override;
};

/// The investor on a locked lineage whose unlock is still out of reach.
class WidgetLineageUnavailableVorsk : public WidgetVorskBase {
public:
    static void describe(Engine::TypeInfo<WidgetLineageUnavailableVorsk>& type);
    std::string get_speech_bubble_text(LineageType lineage) override;
};

/// The bubble that introduces the next lineage, with the saved flags of which intros were seen.
class WidgetLineageVorskIntroduction : public WidgetVorskBase {
public:
    static constexpr std::string_view SAVE_KEY_FORMAT_LINEAGE_INTRO = "WidgetLineageVorskIntroduction::LineageIntro{0}";
    static constexpr std::string_view SAVE_KEY_FORMAT_VORSK_INTRO = "WidgetLineageVorskIntroduction::VorskIntro{0}";
    static constexpr std::string_view LOCALIZATION_KEY_LINEAGE = "DESCRIPTION_LINEAGE_INTRO";
    static constexpr std::string_view LOCALIZATION_KEY_FORMAT_VORSK = "DESCRIPTION_VORSK_INTRO_{0}";

    static inline Engine::Event<LineageType> on_vorsk_intro_clicked_event;
    static inline Engine::Event<Engine::Ref<WidgetLineageVorskIntroduction>> on_vorsk_intro_show_event;
    static inline Engine::Event<Engine::Ref<WidgetLineageVorskIntroduction>> on_vorsk_intro_dismiss_event;

    static void describe(Engine::TypeInfo<WidgetLineageVorskIntroduction>& type);

    Trel::LineageType LineageType() const { return m_lineage_type; }
    bool IsUnlockAvailable() const { return m_is_unlock_available; }

    std::string get_speech_bubble_text(Trel::LineageType lineage) override;
    Engine::Task<> populate_async(Trel::LineageType lineage, bool is_unlock_available);
    using WidgetVorskBase::populate_async;

    void on_click();

    static bool has_shown_lineage_intro(Trel::LineageType lineage);
    static bool has_shown_vorsk_intro(Trel::LineageType lineage);
    static void suppress_lineage_intro(Trel::LineageType lineage);
    static void suppress_vorsk_intro(Trel::LineageType lineage);
    /// Forgets which lineage intros of that world were seen; the investor intros stay.
    static void reset_world(WorldType world);

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    static const std::map<Trel::LineageType, std::string>& lineage_intro_keys();
    static const std::map<Trel::LineageType, std::string>& vorsk_intro_keys();

    Trel::LineageType m_lineage_type = Trel::LineageType::Invalid;
    bool m_is_unlock_available = false;
};

}  // namespace Trel
