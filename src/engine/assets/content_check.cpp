#include "engine/assets/content_check.h"

#include <algorithm>

#include "engine/assets/catalogue/catalogue_index.h"
#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

/// True for a message that starts with "file:line".
bool names_its_place(std::string_view message) {
    const size_t colon = message.find(':');
    return colon != std::string_view::npos && colon + 1 < message.size() && is_ascii_digit(message[colon + 1]);
}

/// Such a template refers to things around it, so it is checked where it is used.
bool needs_host(const Markup& source) {
    const auto params = std::ranges::find(source.children, "Params", &Markup::tag);
    return params != source.children.end() && params->value_of("needs_host") == "true";
}

}  // namespace

void ContentCheck::add_check(std::string name, std::function<void()> check) {
    m_checks.emplace_back(std::move(name), std::move(check));
}

void ContentCheck::add_instance_check(std::function<void(SceneObject&)> check) {
    m_instance_checks.push_back(std::move(check));
}

std::vector<std::string> ContentCheck::run() {
    m_asset_count = 0;
    Console::on_entry_event.subscribe(this, &ContentCheck::on_entry_listener);
    for (const AssetKind* kind : std::vector(Resources::Kinds())) {
        for (const std::string& path : kind->list()) {
            ++m_asset_count;
            attempt(kind->find_file(path).value_or(path), [&] {
                Resources::load_or_throw(*kind, path);
                if (kind == &Template::KIND) check_template(path);
            });
        }
    }
    attempt("catalogue.xml", [this] { check_packs(); });
    for (const auto& [name, check] : m_checks) attempt(name, check);
    Console::on_entry_event.unsubscribe(this, &ContentCheck::on_entry_listener);
    return std::exchange(m_faults, {});
}

void ContentCheck::attempt(std::string subject, const std::function<void()>& step) {
    m_subject = std::move(subject);
    try {
        step();
    } catch (...) {
        add_fault(ErrorDetails::of(std::current_exception()).message);
    }
}

void ContentCheck::check_template(const std::string& path) {
    const auto checked = Resources::load<Template>(path);
    if (needs_host(checked->Source())) return;
    const auto instance = checked->instantiate_inactive();
    for (const auto& check : m_instance_checks) attempt(m_subject, [&] { check(*instance); });
    if (instance) instance->destroy_now();
}

void ContentCheck::check_packs() {
    const CatalogueIndex index;
    for (const Pack& pack : index.Packs()) {
        attempt("packs/" + pack.FileName(), [&] {
            if (!pack.is_matched_by(as_bytes(ContentFiles::read_text(m_subject))))
                add_fault("it differs from its list");
        });
    }
}

void ContentCheck::on_entry_listener(const LogEntry& entry) {
    if (entry.kind != LogKind::Log && entry.kind != LogKind::Warning) add_fault(entry.message);
}

void ContentCheck::add_fault(const std::string& message) {
    // A fault in a shared part comes up in every template that uses it.
    const std::string fault = names_its_place(message) ? message : fmt::format("{}: {}", m_subject, message);
    if (std::ranges::count(m_faults, fault) == 0) m_faults.push_back(fault);
}

}  // namespace Engine
