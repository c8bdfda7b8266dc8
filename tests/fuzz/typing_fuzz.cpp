#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/input/text_prompt.h"
#include "engine/kit/controls/kit_input.h"
#include "engine/kit/widgets/kit_rect.h"
#include "framework/foundation/input/simple_text_input.h"
#include "fuzz_program.h"
#include "support/frames.h"
#include "support/ui_stage.h"

using namespace Engine;

namespace {

constexpr int LIMIT = 5;

/// Whole characters only, by the rules of UTF-8 itself: the shortest form, no surrogate, nothing past U+10FFFF.
bool is_well_formed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || text.size() - at < length) return false;
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0) != 0x80) return false;
            character = character << 6 | (byte & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (character < least[length] || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

std::size_t characters_in(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

struct Field {
    Ref<KitInput> input;
    int limit = 0;
    /// Where it shows, in screen pixels.
    Rect rect;
};

/// A field of one line with a limit, a password field with one and an area of many lines without, one at a time
/// active, each over the middle of the screen.
const std::vector<Field>& fields() {
    static const std::vector<Field>* s_fields = [] {
        Fuzz::start_program();
        // Kept for the run, as every static here is.
        static const auto* s_stage = new Testing::UIStage();
        const auto add = [](const std::string& xml) { return s_stage->add(xml)->get_component<KitInput>(); };
        auto* made = new std::vector<Field>{
            {add(fmt::format(R"(<Use template="Common/TextField" limit="{}"/>)", LIMIT)), LIMIT},
            {add(fmt::format(R"(<Use template="Common/TextField" password="true" limit="{}"/>)", LIMIT)), LIMIT},
            {add(R"(<Use template="Common/TextArea"/>)"), 0},
        };
        Testing::run_frames();
        for (Field& field : *made) {
            field.rect = field.input->Owner().get_component<KitRect>()->ScreenRect();
            field.input->Owner().set_active(false);
        }
        return made;
    }();
    return *s_fields;
}

/// The fuzz bytes, read from the front; nothing once they run out.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool IsEmpty() const { return m_bytes.empty(); }
    unsigned char take() {
        if (m_bytes.empty()) return 0;
        const auto byte = static_cast<unsigned char>(m_bytes.front());
        m_bytes.remove_prefix(1);
        return byte;
    }
    /// Up to 15 bytes, as many as the next one says.
    std::string take_text() {
        const std::size_t count = std::min<std::size_t>(take() % 16, m_bytes.size());
        std::string text(m_bytes.substr(0, count));
        m_bytes.remove_prefix(count);
        return text;
    }

private:
    std::string_view m_bytes;
};

void run_queue() {
    while (Input::HasQueuedEvents()) {
        Input::begin_frame();
        Testing::run_frames();
    }
    Input::begin_frame();
}

void strike(Key key) {
    Input::post(InputEvents::KeyChange{key, true});
    Input::post(InputEvents::KeyChange{key, false});
}

constexpr Key EDITING_KEYS[] = {Key::Backspace, Key::Delete,    Key::LeftArrow, Key::RightArrow,  Key::Home,  Key::End,
                                Key::UpArrow,   Key::DownArrow, Key::Return,    Key::KeypadEnter, Key::Escape};

/// One step of what the player does: type, paste, strike a key, or touch the screen, mostly on `rect`.
void step(Reader& bytes, const Rect& rect = {}) {
    const unsigned char what = bytes.take();
    switch (what % 5) {
        case 0: Input::post(InputEvents::Text{bytes.take_text()}); break;
        case 1:
            Clipboard::set_text(bytes.take_text());
            Input::post(InputEvents::KeyChange{Key::LeftControl, true});
            strike(Key::V);
            Input::post(InputEvents::KeyChange{Key::LeftControl, false});
            break;
        case 2:
        case 3: strike(EDITING_KEYS[bytes.take() % std::size(EDITING_KEYS)]); break;
        default: {
            // Mostly on the field, where the caret goes; now and then beside it, which lets go of it.
            const Vec2 at(bytes.take() / 256.0f, bytes.take() / 256.0f);
            const Vec2 point = what & 0x80 ? Vec2(1, 1) : rect.Min() + at * rect.Size();
            Input::post(InputEvents::Button{MouseButton::Left, true, point});
            Input::post(InputEvents::Button{MouseButton::Left, false, point});
        }
    }
    run_queue();
}

void check_field(const Field& field) {
    const std::string& text = field.input->Text();
    const std::size_t caret = field.input->Caret();
    if (!is_well_formed(text)) std::abort();
    if (field.limit > 0 && characters_in(text) > static_cast<std::size_t>(field.limit)) std::abort();
    if (caret > text.size() || !is_well_formed(text.substr(0, caret))) std::abort();
}

void type_into_field(const Field& field, Reader& bytes) {
    field.input->Owner().set_active(true);
    field.input->set_text("");
    Input::post(InputEvents::Button{MouseButton::Left, true, field.rect.Center()});
    Input::post(InputEvents::Button{MouseButton::Left, false, field.rect.Center()});
    run_queue();
    while (!bytes.IsEmpty()) {
        step(bytes, field.rect);
        check_field(field);
    }
    field.input->set_is_selected(false);
    field.input->Owner().set_active(false);
}

void type_into_prompt(Reader& bytes) {
    auto prompt = TextPrompt::open("é");
    while (!bytes.IsEmpty()) {
        step(bytes);
        if (!is_well_formed(prompt->Text())) std::abort();
        if (prompt->Status() != PromptStatus::Visible) prompt = TextPrompt::open(prompt->Text());
    }
}

void type_into_simple_input(Reader& bytes) {
    const auto hear = [](const std::string& text) {
        if (!is_well_formed(text)) std::abort();
    };
    Ostrik::SimpleTextInput::on_input_finished_event.subscribe(hear);
    Ostrik::SimpleTextInput::start_input("ö");
    while (!bytes.IsEmpty()) {
        step(bytes);
        if (const auto prompt = TextPrompt::Current(); prompt && !is_well_formed(prompt->Text())) std::abort();
        if (!TextPrompt::Current()) {
            Ostrik::SimpleTextInput::on_input_finished_event.subscribe(hear);
            Ostrik::SimpleTextInput::start_input("ö");
        }
    }
    if (const auto prompt = TextPrompt::Current()) prompt->finish(PromptStatus::Cancelled);
    Testing::run_frames();
}

}  // namespace

/// Typing and pasting into each text input, as the desktop or a script may send them: any bytes, mixed with the keys
/// that edit and move the caret and with touches. After each step the text holds whole characters only, no more of
/// them than its limit, and the caret stands between two of them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& all = fields();
    Reader bytes(as_text({data, size}));
    const unsigned char which = bytes.take();
    if (which % 5 < all.size()) {
        type_into_field(all[which % 5], bytes);
    } else if (which % 5 == 3) {
        type_into_prompt(bytes);
    } else {
        type_into_simple_input(bytes);
    }
    Input::post(InputEvents::Cancel{});
    run_queue();
    return 0;
}
