#pragma once
#include "engine/scene/component.h"
#include "game/economy/businesses/business_enums.h"

namespace Trel {

class WidgetIcon;

/// Shows the picture of the business that a slot of the current world holds, in place of the one written, so that a
/// lesson's film shows the player's own businesses. A slot that has never held a business keeps the written picture.
class BusinessPicture : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<BusinessPicture>& type);

    /// The picture of a business, as the content names it.
    static std::string texture_of(BusinessID business_id);

protected:
    void on_enable() override;

private:
    BusinessSlotID m_slot = BusinessSlotID::Invalid;
    Engine::Ref<WidgetIcon> m_icon;
};

}  // namespace Trel
