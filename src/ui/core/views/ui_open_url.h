#pragma once

#include "engine/kit/input/kit_touch_receiver.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/foundation/runtime/validation_behavior.h"

namespace Trel {

/// Opens the link that is tapped in a label. A link that is a number is an index into `m_urls`.
class UIOpenURL : public Ostrik::ValidationBehavior, public Engine::KitTouchReceiver {
public:
    static void describe(Engine::TypeInfo<UIOpenURL>& type);

    void on_click() override;
    /// Only http, https and mailto links are opened from a label's own text.
    static bool is_web_or_mail_link(std::string_view link);

private:
    Engine::Ref<Engine::KitLabel> m_label;
    std::vector<std::string> m_urls;
};

}  // namespace Trel
