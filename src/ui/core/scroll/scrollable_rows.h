#pragma once

#include "game/spine/definitions/language_definition.h"
#include "ui/core/scroll/scroll_view_layout.h"

namespace Trel {

class IRewardable;

/// A row of the language list. Picking it changes the game's language.
class WidgetScrollableLanguage : public WidgetScrollable {
public:
    /// The row of one language, with its name taken when the list is built.
    class WidgetData : public ISortable {
    public:
        explicit WidgetData(const LanguageDefinition& language)
            : m_language(&language), m_display_name(language.DisplayName()) {}

        const LanguageDefinition& Language() const { return *m_language; }
        const std::string& DisplayName() const { return m_display_name; }

        int SortOrder() const override { return 0; }
        int sort_int(SortType) const override { return 0; }
        std::string sort_string(SortType sort_type) const override;

    private:
        const LanguageDefinition* m_language;
        std::string m_display_name;
    };

    /// The id of the language picked.
    static inline Engine::Event<std::string> on_language_selected_event;

    static void describe(Engine::TypeInfo<WidgetScrollableLanguage>& type);

    Row Data() const override { return m_data; }
    void populate(Row data) override;
    void on_click();

private:
    Label m_label_language;
    std::shared_ptr<WidgetData> m_data;
};

/// A row that shows a rewardable's id, as the support tool lists them.
class WidgetScrollableRewardable : public WidgetScrollable {
public:
    static inline Engine::Event<std::shared_ptr<IRewardable>> on_rewardable_selected_event;

    static void describe(Engine::TypeInfo<WidgetScrollableRewardable>& type);

    Row Data() const override;
    void populate(Row data) override;
    void on_click();

private:
    Label m_label_unique_id;
    std::shared_ptr<IRewardable> m_data;
};

}  // namespace Trel
