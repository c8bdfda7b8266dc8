/*
 * Fills the labels from the texts among the arguments, then hands the same arguments on to
 * `PopupBase`.
 */
#include "ui/core/popups/popup_generic_message.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

namespace {

void set_message(const std::vector<UIBase::Label>& labels, std::string_view message) {
    UIHelper::set_value(labels, message);
    // Switches off the owner of a label with no text, and on again when a later show of the same
    // popup brings one.
    for (const auto& label : labels) label->Owner().set_active(!message.empty());
}

}  // namespace

void PopupGenericMessage::describe(Engine::TypeInfo<PopupGenericMessage>& type) {
    type.base<PopupBase>()
        .field("m_label_title", &PopupGenericMessage::m_label_title)
        .field("m_label_message_00", &PopupGenericMessage::m_label_message_00)
        .field("m_label_message_01", &PopupGenericMessage::m_label_message_01);
}

void PopupGenericMessage::show(const Args& args) {
    if (args.size() < 2) return;
    auto texts = args.find_all<std::string>();
    // Missing texts become empty strings: a title and one message leave `message_01` empty, which
    // hides its labels. Any texts after the third are dropped.
    texts.resize(3);
    invoke_show(texts[0], texts[1], texts[2], args);
}

void PopupGenericMessage::invoke_show(std::string_view title, std::string_view message_00, std::string_view message_01,
                                      const Args& args) {
    UIHelper::set_value(m_label_title, title);
    set_message(m_label_message_00, message_00);
    set_message(m_label_message_01, message_01);
    PopupBase::show(args);
}

}  // namespace Trel
