#pragma once

#include "ui/core/popups/popup_base.h"

namespace Trel {

/// A title and up to two messages: the first three texts among its arguments.
class PopupGenericMessage : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupGenericMessage>& type);

    Source UISourceDismiss() const override { return Source::PopupGenericMessageButtonDismiss; }
    /// Not with fewer than two arguments.
    void show(const Args& args) override;
    void invoke_show(std::string_view title, std::string_view message_00, std::string_view message_01,
                     const Args& args);

protected:
    Label m_label_title;
    std::vector<Label> m_label_message_00, m_label_message_01;
};

}  // namespace Trel
