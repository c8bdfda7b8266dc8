/*
 * Declares a popup that shows crate icons in a grid beside a shared reward container, with
 * overrides for loading, showing and backing out, and a claim handler. The accessors expose its
 * state read-only.
 */
#pragma once

#include <memory>

#include "ui/core/popups/popup_base.h"

namespace Engine {
class KitGrid;
}

namespace Trel {

// A declaration is enough here, since the members hold these types only through Ref and
// shared_ptr.
class RewardProgressContainer;
class WidgetIcon;

/// The crates that a time warp has collected, before they are revealed.
class PopupAutoclaimCrates : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupAutoclaimCrates>& type);

    // Returns a reference to the popup's own vector, so it must not outlive the popup.
    const std::vector<Engine::Ref<WidgetIcon>>& IconsCrate() const { return m_icons_crate; }
    const std::shared_ptr<RewardProgressContainer>& RewardContainer() const { return m_reward_container; }
    float GridCellWidth2() const { return m_grid_cell_width_2; }
    float GridCellWidth3() const { return m_grid_cell_width_3; }

    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    bool navigate_backwards() override;
    void show(const Args& args) override;
    void on_claim_click();

protected:
    void on_show_start() override;

private:
    Engine::Ref<Engine::KitGrid> m_grid;
    float m_grid_cell_width_2 = 290;
    float m_grid_cell_width_3 = 210;
    std::vector<Engine::Ref<WidgetIcon>> m_icons_crate;
    std::shared_ptr<RewardProgressContainer> m_reward_container;
};

}  // namespace Trel
