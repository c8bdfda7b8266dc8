#include "engine/assets/catalogue/content_server.h"

#include <map>
#include <utility>

#include "engine/assets/catalogue/catalogue_index.h"
#include "engine/assets/catalogue/operation.h"
#include "engine/assets/catalogue/pack_cache.h"
#include "engine/core/console.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/hash.h"
#include "engine/device/settings.h"
#include "engine/net/web_request.h"

namespace Engine {
namespace {

constexpr const char* URL_SETTING = "content.url";
constexpr const char* MISMATCH = "The file is not the one that the catalogue describes";
/// The start of the game waits for the list, and can do without it.
constexpr double LIST_TIMEOUT_SECONDS = 5;
/// Room for an error page in place of a very small pack.
constexpr size_t MIN_REPLY_LIMIT = 64 << 10;

Action<std::string> s_hook;
std::map<std::string, AsyncHandle<>> s_downloads;

template <class T>
class Fetch : public Operation<T> {
protected:
    /// Calls `take` with the body, unless the request fails; that, or a throw in `take`, fails the operation.
    void fetch(std::string_view name, WebRequestOptions options, Action<Bytes> take) {
        m_url = options.url = fmt::format("{}/{}", trim_end(Settings::get(URL_SETTING), "/"), name);
        run_guarded([&] { s_hook(m_url); });
        m_request =
            WebRequest::send(std::move(options), {this, [this, take](const WebResponse& response) {
                                                      m_status = response.status;
                                                      // A pack is large, and this operation may be held for long.
                                                      const auto request = std::exchange(m_request, nullptr);
                                                      const auto self = this->shared_from_this();
                                                      try {
                                                          if (response.HasError()) reject(response.error);
                                                          take(response.body);
                                                      } catch (const std::exception& error) {
                                                          Console::warning(fmt::format("Catalogue: {}", error.what()));
                                                          this->fail(std::current_exception());
                                                      }
                                                  }});
    }

    [[noreturn]] void reject(const std::string& reason) const { throw RemoteError(m_url, m_status, reason); }

    size_t DownloadedBytes() const { return m_request ? m_request->DownloadedBytes() : 0; }

private:
    std::shared_ptr<WebRequest> m_request;
    std::string m_url;
    int m_status = 0;
};

class PackDownload : public Fetch<void> {
public:
    explicit PackDownload(Pack pack) : m_pack(std::move(pack)) {}

private:
    std::string DebugName() const override { return m_pack.FileName(); }

    DownloadStatus OwnDownloadStatus() const override {
        const size_t size = m_pack.Size();
        const size_t downloaded = m_is_installed ? size : std::min(DownloadedBytes(), size);
        return {static_cast<std::int64_t>(downloaded), static_cast<std::int64_t>(size)};
    }

    void execute() override {
        const size_t limit = std::max(m_pack.Size(), MIN_REPLY_LIMIT);
        fetch(m_pack.FileName(), {.max_reply_bytes = limit}, {this, &PackDownload::install});
    }

    void install(const Bytes& contents) {
        if (!m_pack.is_matched_by(contents)) reject(MISMATCH);
        PackCache::install(m_pack, contents);
        m_is_installed = true;
        succeed();
    }

    Pack m_pack;
    bool m_is_installed = false;
};

class ListUpdate : public Fetch<bool> {
public:
    explicit ListUpdate(std::shared_ptr<CatalogueIndex> index) : m_index(std::move(index)) {}

private:
    std::string DebugName() const override { return "CatalogueUpdate"; }

    void execute() override {
        fetch(m_index->ListName() + ".hash", {.timeout_seconds = LIST_TIMEOUT_SECONDS}, {this, &ListUpdate::compare});
    }

    void compare(const Bytes& hash) {
        m_hash = trim(as_text(hash));
        if (m_hash == m_index->ListHash()) return succeed(false);
        fetch(m_index->ListName() + ".xml", {.timeout_seconds = LIST_TIMEOUT_SECONDS}, {this, &ListUpdate::adopt});
    }

    void adopt(const Bytes& list) {
        if (to_hex(Crypto::sha256(list)) != m_hash) reject(MISMATCH);
        m_index->adopt_list(as_text(list));
        PackCache::unmount_all();
        for (const Pack& pack : m_index->Packs()) PackCache::mount(pack);
        succeed(true);
    }

    std::shared_ptr<CatalogueIndex> m_index;
    std::string m_hash;
};

}  // namespace

bool ContentServer::IsConfigured() {
    return !Settings::get(URL_SETTING).empty();
}

void ContentServer::set_hook(Action<std::string> hook) {
    s_hook = std::move(hook);
}

AsyncHandle<> ContentServer::download(const Pack& pack) {
    const std::string name = pack.FileName();
    if (const auto running = s_downloads.find(name); running != s_downloads.end()) {
        running->second.acquire();
        return running->second;
    }
    const auto handle = s_downloads[name] = std::make_shared<PackDownload>(pack)->start();
    handle.when_done([name](const AsyncHandle<>&) { s_downloads.erase(name); });
    return handle;
}

AsyncHandle<bool> ContentServer::update(std::shared_ptr<CatalogueIndex> index) {
    return std::make_shared<ListUpdate>(std::move(index))->start();
}

}  // namespace Engine
