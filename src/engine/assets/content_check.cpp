/*
 * Loads the assets of each kind and gathers what goes wrong as a list of texts. The steps run
 * through attempt, which sets the subject that faults are filed under and turns a throw into a
 * fault, so that one bad asset does not stop the rest. Errors that are merely logged arrive
 * through the console listener under the same subject. After the assets come the packs, the added
 * checks and the search for assets that nothing names, whose result is kept apart from the faults.
 */
#include "engine/assets/content_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/catalogue/catalogue_index.h"
#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

/// True for a message that starts with "file:line".
bool names_its_place(std::string_view message) {
    // "ui/menu.xml:12: bad tag" passes because a digit follows the first colon; "Cannot open:
    // menu" does not.
    const size_t colon = message.find(':');
    return colon != std::string_view::npos && colon + 1 < message.size() && is_ascii_digit(message[colon + 1]);
}

/// Such a template refers to things around it, so it is checked where it is used.
bool needs_host(const Markup& source) {
    const auto params = std::ranges::find(source.children, "Params", &Markup::tag);
    return params != source.children.end() && params->value_of("needs_host") == "true";
}

/// Where a listed asset lies, and whether anything names it.
struct Listed {
    const AssetKind* kind;
    std::string path;
    std::string file;
    bool is_named = false;
};

bool is_name_character(char c) {
    return is_ascii_letter(c) || is_ascii_digit(c) || c == '_';
}

/// Calls `found` with each run of name characters in `text`: a path's steps and a name in any attribute or cell.
template <class Found>
void for_each_word(std::string_view text, Found&& found) {
    // "ui/play_big.png" yields ui, play_big and png: a slash or dot ends a word, an underscore
    // does not.
    size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && !is_name_character(text[start])) ++start;
        size_t end = start;
        while (end < text.size() && is_name_character(text[end])) ++end;
        if (end > start) found(text.substr(start, end - start));
        start = end;
    }
}

/// Asset files that can name others: the markup and text of every kind, not its pictures or sounds.
bool is_readable(std::string_view file) {
    return file.ends_with(".xml") || file.ends_with(".txt") || file.ends_with(".csv") || file.ends_with(".json");
}

}  // namespace

void ContentCheck::list_unreferenced(const AssetKind& kind) {
    // Only the address is kept, so the kind must outlive this object.
    m_listed_kinds.push_back(&kind);
}

void ContentCheck::add_references(std::function<std::vector<std::string>()> references, bool each_must_exist) {
    m_reference_sources.emplace_back(std::move(references), each_must_exist);
}

void ContentCheck::add_check(std::string name, std::function<void()> check) {
    m_checks.emplace_back(std::move(name), std::move(check));
}

void ContentCheck::add_instance_check(std::function<void(SceneObject&)> check) {
    m_instance_checks.push_back(std::move(check));
}

std::vector<std::string> ContentCheck::run() {
    m_asset_count = 0;
    // From here on, an error in the log is held against the subject that attempt has set last.
    Console::on_entry_event.subscribe(this, &ContentCheck::on_entry_listener);
    // The loop runs over a copy, so a load that changes the list of kinds cannot upset it.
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
    attempt("references", [this] { find_unreferenced(); });
    Console::on_entry_event.unsubscribe(this, &ContentCheck::on_entry_listener);
    // Hands the faults over and leaves the list empty for another run.
    return std::exchange(m_faults, {});
}

void ContentCheck::attempt(std::string subject, const std::function<void()>& step) {
    // The subject stays set after the step. A nested attempt replaces it, so what the outer step
    // reports afterwards is filed under the inner one.
    m_subject = std::move(subject);
    try {
        step();
    } catch (...) {
        add_fault(ErrorDetails::of(std::current_exception()).message);
    }
}

void ContentCheck::check_template(const std::string& path) {
    const auto checked = Resources::load<Template>(path);
    // Such a template has still been loaded, so faults in its own markup are found; just the trial
    // instance is left out.
    if (needs_host(checked->Source())) return;
    const auto instance = checked->instantiate_inactive();
    for (const auto& check : m_instance_checks) attempt(m_subject, [&] { check(*instance); });
    if (instance) instance->destroy_now();
}

void ContentCheck::check_packs() {
    const CatalogueIndex index;
    for (const Pack& pack : index.Packs()) {
        attempt("packs/" + pack.FileName(), [&] {
            // The subject that attempt has just set is also the path of the pack's file.
            if (!pack.is_matched_by(as_bytes(ContentFiles::read_text(m_subject))))
                add_fault("it differs from its list");
        });
    }
}

void ContentCheck::find_unreferenced() {
    m_unreferenced.clear();
    // Without listed kinds the result stays empty, and the sources of references are not asked at
    // all.
    if (m_listed_kinds.empty()) return;
    // A name is the last step of a path, so a word in any file may name an asset; one that names two marks both.
    std::vector<Listed> listed;
    for (const AssetKind* kind : m_listed_kinds) {
        for (std::string& path : kind->list()) {
            // Looked up before the path is moved into the entry below.
            std::string file = kind->find_file(path).value_or(path);
            listed.push_back({kind, std::move(path), std::move(file)});
        }
    }
    std::map<std::string, std::vector<Listed*>, std::less<>> by_name;
    std::map<std::string, Listed*, std::less<>> by_path;
    // Both maps point into the vector of entries, so nothing may be added to it from here on.
    for (Listed& entry : listed) {
        // For a path without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path
        // is the name.
        by_name[entry.path.substr(entry.path.rfind('/') + 1)].push_back(&entry);
        by_path[entry.path] = &entry;
        // Code may give a path with or without its extension, and either form leads to the entry.
        by_path[entry.path + std::string(entry.kind->extension)] = &entry;
    }

    std::set<std::string> files;
    for (const AssetKind* kind : Resources::Kinds()) {
        for (const std::string& path : kind->list()) {
            // The set keeps a file that several kinds list from being read more than once.
            if (auto file = kind->find_file(path); file && is_readable(*file)) files.insert(std::move(*file));
        }
    }
    for (const std::string& file : files) {
        const std::string text = ContentFiles::read_text(file);
        for_each_word(text, [&](std::string_view word) {
            const auto named = by_name.find(word);
            if (named == by_name.end()) return;
            // A word in the asset's own file does not count: "menu" inside ui/menu.xml leaves that
            // asset unnamed until another file has the word.
            for (Listed* entry : named->second) entry->is_named = entry->is_named || entry->file != file;
        });
    }

    for (const auto& [references, each_must_exist] : m_reference_sources) {
        for (const std::string& path : references()) {
            const auto named = by_path.find(path);
            if (named == by_path.end()) {
                if (each_must_exist) add_fault(fmt::format("the code opens '{}', which no content file holds", path));
            } else {
                // A path from code marks one exact entry, while a word marks all that share the
                // name.
                named->second->is_named = true;
            }
        }
    }
    for (const Listed& entry : listed) {
        if (!entry.is_named) m_unreferenced.push_back(entry.file);
    }
    // Sorted, so the report does not depend on the order in which kinds and paths were listed.
    std::ranges::sort(m_unreferenced);
}

void ContentCheck::on_entry_listener(const LogEntry& entry) {
    // Plain messages and warnings pass; an entry of any other kind is a fault.
    if (entry.kind != LogKind::Log && entry.kind != LogKind::Warning) add_fault(entry.message);
}

void ContentCheck::add_fault(const std::string& message) {
    // A fault in a shared part comes up in every template that uses it.
    const std::string fault = names_its_place(message) ? message : fmt::format("{}: {}", m_subject, message);
    // A message with a place of its own carries no subject, so the same fault met through ten
    // templates has one text and is kept once.
    if (std::ranges::count(m_faults, fault) == 0) m_faults.push_back(fault);
}

}  // namespace Engine
